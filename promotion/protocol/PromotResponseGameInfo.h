#pragma once
// One promoted game as the server describes it, with its media and tags.
#include <string>
#include <vector>

#include "promotion/protocol/PromotResponseResourceInfo.h"

namespace PromotSystem {

struct PromotResponseGameInfo {
    static constexpr const char* kTypeName = "PromotResponseGameInfo";
    std::string name;
    std::string game_id;
    std::string gtoken;
    std::string gtoken_desc;
    std::string price;
    std::string url;
    bool interstitial = false;
    std::string install;
    float rating_value = 0;
    std::string rating_count;

    template <class V>
    void Fields(V&& v) {
        v("name", name);
        v("game_id", game_id);
        v("gtoken", gtoken);
        v("gtoken_desc", gtoken_desc);
        v("price", price);
        v("url", url);
        v("interstitial", interstitial);
        v("install", install);
        v("rating_value", rating_value);
        v("rating_count", rating_count);
    }

    // "(4.5)": one decimal, written with the device's decimal separator.
    std::string GetRatingValueShowString() const;
    std::string GetRatingCountShowString() const;
    // "(10,000)" for "10,000 - 50,000": the part before the first "-", trimmed.
    std::string GetInstallCountShowString() const;
    static bool IsNullOrEmpty(const PromotResponseGameInfo* gameInfo) { return !gameInfo || gameInfo->game_id.empty(); }
    std::string ToString() const;
};

struct PromotResponseGameInfoAndResource : PromotResponseGameInfo {
    static constexpr const char* kTypeName = "PromotResponseGameInfoAndResource";
    std::vector<PromotResponseResourceInfo> resources;
    std::vector<PromotResponseGameTagInfo> tags;

    template <class V>
    void Fields(V&& v) {
        PromotResponseGameInfo::Fields(v);
        v("resources", resources);
        v("tags", tags);
    }

    const PromotResponseResourceInfo* GetResource(PromotResourceType type, bool logTargetTypeError) const {
        return PromotSystem::GetResource(resources, type, logTargetTypeError);
    }
    std::vector<std::string> GetTagIds() const;
    std::string ToString() const;
};

// Repairs a read game list: "&amp;" in names becomes "&" (lists read absent are already empty).
void RepairGameList(std::vector<PromotResponseGameInfoAndResource>& games);
void RepairGame(PromotResponseGameInfoAndResource& game);

}  // namespace PromotSystem
