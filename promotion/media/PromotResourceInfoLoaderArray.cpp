/*
 * Turns a resource type into its loader list by a linear scan; a miss grows the registry, so a
 * mere lookup can leave an empty entry.
 */
#include "promotion/media/PromotResourceInfoLoaderArray.h"

namespace PromotSystem {

PromotResourceInfoLoaderList& PromotResourceInfoLoaderArray::GetLoaders(std::deque<PromotResourceInfoLoaderArray>& list,
                                                                        PromotResourceType resourceType) {
    for (PromotResourceInfoLoaderArray& entry : list)
        if (entry.resourceType == resourceType) return entry.loaders;
    list.emplace_back(resourceType);
    return list.back().loaders;
}

}  // namespace PromotSystem
