#pragma once
// One broadcast of the strip: text, image or video address, link, and the game it may advertise.
#include <optional>
#include <string>
#include <vector>

#include "promotion/protocol/PromotResponseGameInfo.h"

namespace PromotSystem {

struct PromotResponseBroadcastInfo {
    static constexpr const char* kTypeName = "PromotResponseBroadcastInfo";
    std::string id;
    std::string content;
    std::string image;
    std::string video;
    std::string link;
    int sort = 0;
    std::string type;
    std::optional<PromotResponseGameInfoAndResource> game;

    template <class V>
    void Fields(V&& v) {
        v("id", id);
        v("content", content);
        v("image", image);
        v("video", video);
        v("link", link);
        v("sort", sort);
        v("type", type);
        v("game", game);
    }

    // The medium derived from the image or video address (cached), nothing for an empty address.
    const PromotResponseResourceInfo* imageResourceInfo();
    const PromotResponseResourceInfo* videoResourceInfo();
    bool type_bool() const;
    PromotBroadcastType CheckBroadcastType();
    static bool CheckContainInDisplayTypes(const std::vector<PromotBroadcastType>& displayTypes,
                                           PromotBroadcastType broadcastType);

    // The medium named by an address: the text after its last "/" up to the first "?"
    // (to the end when there is none), the id that name without its extension.
    static PromotResponseResourceInfo MediumFromAddress(const std::string& address, PromotResourceType type);

private:
    std::optional<PromotResponseResourceInfo> imageResourceInfo_;
    std::optional<PromotResponseResourceInfo> videoResourceInfo_;
    PromotBroadcastType cacheBroadcastType_ = PromotBroadcastType::None;
};

}  // namespace PromotSystem
