#pragma once
// The loaders of one resource type, and the registry lookup that finds or makes that list. The
// registry is a deque, so a list found stays where it is when later types are added.
#include <deque>

#include "promotion/media/PromotResourceInfoLoader.h"
#include "promotion/protocol/PromotResourceType.h"

namespace PromotSystem {

struct PromotResourceInfoLoaderArray {
    PromotResourceType resourceType = PromotResourceType::Icon;
    PromotResourceInfoLoaderList loaders;

    PromotResourceInfoLoaderArray() = default;
    explicit PromotResourceInfoLoaderArray(PromotResourceType type) : resourceType(type) {}

    // The loaders of the first entry of that type; a new entry is appended when there is none.
    static PromotResourceInfoLoaderList& GetLoaders(std::deque<PromotResourceInfoLoaderArray>& list,
                                                    PromotResourceType resourceType);
};

}  // namespace PromotSystem
