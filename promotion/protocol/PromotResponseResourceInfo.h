#pragma once
// One downloadable medium of a promoted game or a broadcast, and the lists that hold them.
#include <string>
#include <vector>

#include "promotion/protocol/PromotResourceType.h"

namespace PromotSystem {

struct PromotResponseResourceInfo {
    static constexpr const char* kTypeName = "PromotResponseResourceInfo";
    std::string resource_id;
    PromotResourceType resource_type = PromotResourceType::Icon;
    std::string name;
    std::string size;
    std::string md5;
    std::string url;

    template <class V>
    void Fields(V&& v) {
        v("resource_id", resource_id);
        v("resource_type", resource_type);
        v("name", name);
        v("size", size);
        v("md5", md5);
        v("url", url);
    }

    // The media cache's file name: type number, "_", id, then the name's extension (the whole
    // name when there is no id or no dot); "" for an empty name.
    std::string GetCacheFileName() const;
    std::string ToString() const;
};

// The first resource of `list` of that type, else nothing, with the information lines.
const PromotResponseResourceInfo* GetResource(const std::vector<PromotResponseResourceInfo>& list,
                                              PromotResourceType type, bool logTargetTypeError);

struct PromotResponseResourceInfoList {
    static constexpr const char* kTypeName = "PromotResponseResourceInfoList";
    std::vector<PromotResponseResourceInfo> resources;

    template <class V>
    void Fields(V&& v) {
        v("resources", resources);
    }
    const PromotResponseResourceInfo* GetResource(PromotResourceType type, bool logTargetTypeError) const {
        return PromotSystem::GetResource(resources, type, logTargetTypeError);
    }
};

struct PromotResponseGameIDResource : PromotResponseResourceInfoList {
    static constexpr const char* kTypeName = "PromotResponseGameIDResource";
    std::string game_id;

    template <class V>
    void Fields(V&& v) {
        PromotResponseResourceInfoList::Fields(v);
        v("game_id", game_id);
    }
    std::string ToString() const { return "game_id: " + game_id + " " + std::to_string(resources.size()); }
};

struct PromotResponseGameTagInfo {
    static constexpr const char* kTypeName = "PromotResponseGameTagInfo";
    std::string tag_id;
    std::string name;

    template <class V>
    void Fields(V&& v) {
        v("tag_id", tag_id);
        v("name", name);
    }
};

}  // namespace PromotSystem
