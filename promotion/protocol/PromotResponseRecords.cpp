// Operations of the response records: lookups, show texts, explaining and repairs.
#include <fmt/format.h>

#include <exception>

#include "engine/core/Text.h"
#include "promotion/protocol/JsonCustom.h"
#include "promotion/protocol/PromotDebug.h"
#include "promotion/protocol/PromotResponseBodies.h"
#include "promotion/protocol/PromotResponseBodyPromotFlag.h"

namespace PromotSystem {

// ---- resources ----

std::string PromotResponseResourceInfo::GetCacheFileName() const {
    // An id and a type are not enough for a cache file: without a name the result is empty, so the
    // caller must check for that before using it as a path.
    if (name.empty()) return "";
    std::string suffix = name;
    // The last dot decides the extension. With type number 3, id "77" and name "banner.v2.png" the
    // suffix is ".png" and the result "3_77.png". Without an id the name stays whole and gives
    // "3_banner.v2.png".
    size_t dot = name.rfind('.');
    if (!resource_id.empty() && dot != std::string::npos) suffix = name.substr(dot);
    return std::to_string(static_cast<int>(resource_type)) + "_" + resource_id + suffix;
}

std::string PromotResponseResourceInfo::ToString() const {
    return fmt::format("({},{},{})", resource_id, PromotResourceTypeName(resource_type), url);
}

// The returned pointer points into the caller's vector, so it holds only until that vector is
// changed or destroyed. An empty list is logged even when logTargetTypeError is false; that switch
// covers only a filled list that lacks the type.
const PromotResponseResourceInfo* GetResource(const std::vector<PromotResponseResourceInfo>& list,
                                              PromotResourceType type, bool logTargetTypeError) {
    if (list.empty()) {
        PromotDebug::Log(" Empty Resource List, Require " + PromotResourceTypeName(type));
        return nullptr;
    }
    for (const auto& r : list)
        if (r.resource_type == type) return &r;
    if (logTargetTypeError) PromotDebug::Log(" Not Find Target Resource type " + PromotResourceTypeName(type));
    return nullptr;
}

// ---- games ----

std::string PromotResponseGameInfo::GetRatingValueShowString() const {
    // Without a locale option fmt writes a point as the separator, so the loop below can look for
    // '.' and put in the device's own. A rating of 4.46 becomes "4.5" and, with a comma as
    // separator, the result is "(4,5)". A rating of 5 keeps its decimal as "5.0".
    std::string text = fmt::format("{:.1f}", rating_value);
    char sep = JsonCustom::DecimalSeparator();
    for (char& c : text)
        if (c == '.') c = sep;
    return "(" + text + ")";
}

std::string PromotResponseGameInfo::GetRatingCountShowString() const {
    // The count is shown as the text that was received, without reading it as a number. An empty
    // count gives an empty text rather than a bare "()".
    return rating_count.empty() ? "" : "(" + rating_count + ")";
}

std::string PromotResponseGameInfo::GetInstallCountShowString() const {
    if (install.empty()) return "";
    std::string text = install;
    // Only a range is cut and trimmed. A text without "-", such as "500+", goes between the
    // brackets unchanged, including spaces around it.
    size_t dash = install.find('-');
    if (dash != std::string::npos) text = engine::Trim(install.substr(0, dash));
    return "(" + text + ")";
}

std::string PromotResponseGameInfo::ToString() const {
    return fmt::format("id:({}), name:({}), url:({}), interstitial:({})", game_id, name, url,
                       engine::BoolToString(interstitial));
}

// The ids keep the order of the tags; duplicates and empty ids are passed on, so the result has as
// many entries as tags.
std::vector<std::string> PromotResponseGameInfoAndResource::GetTagIds() const {
    std::vector<std::string> ids;
    ids.reserve(tags.size());
    for (const auto& t : tags) ids.push_back(t.tag_id);
    return ids;
}

std::string PromotResponseGameInfoAndResource::ToString() const {
    return fmt::format("{}, resourceCount:({}), tagCount:({})", PromotResponseGameInfo::ToString(), resources.size(),
                       tags.size());
}

// Changes the name in place and decodes this one entity only; others, such as "&lt;", stay as they
// are.
void RepairGame(PromotResponseGameInfoAndResource& game) {
    const std::string from = "&amp;";
    size_t at = 0;
    while ((at = game.name.find(from, at)) != std::string::npos) {
        game.name.replace(at, from.size(), "&");
        // Steps past the "&" just written, so that it is not read again as the start of a new
        // entity. "&amp;amp;" therefore becomes "&amp;" and not "&": one level is decoded per
        // call, and a second call would decode one more.
        at += 1;
    }
}

// The try sits inside the loop, so a game whose repair throws is logged and the games after it are
// still repaired.
void RepairGameList(std::vector<PromotResponseGameInfoAndResource>& games) {
    for (auto& g : games) {
        try {
            RepairGame(g);
        } catch (const std::exception& e) {
            PromotDebug::LogError(" CheckAndFixNullError " + g.name + " Exception " + e.what());
        }
    }
}

// ---- broadcasts ----

PromotResponseResourceInfo PromotResponseBroadcastInfo::MediumFromAddress(const std::string& address,
                                                                          PromotResourceType type) {
    // For "a/b/promo.v2.png?x=1" the name is "promo.v2.png" and the id "promo.v2", while url keeps
    // the whole address with its query. Size and md5 stay empty because an address does not tell
    // them. An address that ends in "/" gives an empty name, and so an empty cache file name.
    PromotResponseResourceInfo r;
    r.url = address;
    r.resource_type = type;
    size_t slash = address.rfind('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    size_t q = name.find('?');
    if (q != std::string::npos) name = name.substr(0, q);
    r.name = name;
    size_t dot = name.rfind('.');
    r.resource_id = dot == std::string::npos ? name : name.substr(0, dot);
    return r;
}

const PromotResponseResourceInfo* PromotResponseBroadcastInfo::imageResourceInfo() {
    // The medium is built on the first call with a filled address and then kept: a later change of
    // image does not rebuild it. The returned pointer points into this record and must not outlive
    // it.
    if ((!imageResourceInfo_ || imageResourceInfo_->url.empty()) && !image.empty())
        imageResourceInfo_ = MediumFromAddress(image, PromotResourceType::BroadcastImage);
    return imageResourceInfo_ ? &*imageResourceInfo_ : nullptr;
}

const PromotResponseResourceInfo* PromotResponseBroadcastInfo::videoResourceInfo() {
    // Works as imageResourceInfo does, with its own cache, so a broadcast can have both media at
    // the same time.
    if ((!videoResourceInfo_ || videoResourceInfo_->url.empty()) && !video.empty())
        videoResourceInfo_ = MediumFromAddress(video, PromotResourceType::BroadcastVideo);
    return videoResourceInfo_ ? &*videoResourceInfo_ : nullptr;
}

bool PromotResponseBroadcastInfo::type_bool() const { return JsonCustom::StringForceToBool(type, false); }

PromotBroadcastType PromotResponseBroadcastInfo::CheckBroadcastType() {
    // None also means "not worked out yet". A broadcast without text and media is therefore
    // examined again on each call and can still gain a type once its fields are filled, while
    // another result stays fixed even if the fields change afterwards.
    if (cacheBroadcastType_ != PromotBroadcastType::None) return cacheBroadcastType_;
    bool media = !image.empty() || !video.empty();
    if (!content.empty()) cacheBroadcastType_ = media ? PromotBroadcastType::TextAndMedia : PromotBroadcastType::TextOnly;
    else cacheBroadcastType_ = media ? PromotBroadcastType::MediaOnly : PromotBroadcastType::None;
    return cacheBroadcastType_;
}

bool PromotResponseBroadcastInfo::CheckContainInDisplayTypes(const std::vector<PromotBroadcastType>& displayTypes,
                                                             PromotBroadcastType broadcastType) {
    // An empty list, or None in first place, sets no limit.
    if (displayTypes.empty() || displayTypes.front() == PromotBroadcastType::None) return true;
    // None accepts everything from later places too: {TextOnly, None} lets MediaOnly through,
    // while {TextOnly} refuses it.
    for (PromotBroadcastType t : displayTypes)
        if (t == PromotBroadcastType::None || t == broadcastType) return true;
    return false;
}

// ---- answers ----

void PromotResponseBodyPromotFlag::CheckAndFixNullError() {
    // CheckAllowInterstitialAd compares against this list and not against the text, so this must
    // run after the text is read or changed. While the list is empty, each position is allowed.
    enable_interstitial_posList = JsonCustom::StringForceToListInt(enable_interstitial_pos);
}

bool PromotResponseBodyPromotFlag::CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const {
    // Allowed is the default; the list restricts only when the flag is on and both the text and
    // the list are filled. With the list {1, 3}, position 3 is allowed and 2 refused. With the
    // flag off the answer is true, so it says nothing about the flag itself.
    bool result = true;
    if (ExplainedValueFlag() && !enable_interstitial_pos.empty() && !enable_interstitial_posList.empty()) {
        result = false;
        for (int p : enable_interstitial_posList)
            if (p == static_cast<int>(adPosition)) result = true;
    }
    std::string list;
    // Joined for the log line only: {1, 3} is written "1,3".
    for (size_t i = 0; i < enable_interstitial_posList.size(); ++i)
        list += (i ? "," : "") + std::to_string(enable_interstitial_posList[i]);
    PromotDebug::LogToDoTestInfo(
        fmt::format("CheckAllowInterstitialAd. result:({}) AdPosition:({}:{})", engine::BoolToString(result),
                    InterstitialAdPositionName(adPosition), static_cast<int>(adPosition)) +
        fmt::format("   ExplainedValueFlag:({}), enable_interstitial_pos:({})", engine::BoolToString(ExplainedValueFlag()),
                    enable_interstitial_pos) +
        fmt::format("\n    enable_interstitial_posList. Count:({}):({})", enable_interstitial_posList.size(), list));
    return result;
}

// The repair must come before SetPromotGameList, which copies the games: copies taken earlier
// would keep the undecoded names.
void PromotResponseBodyOnPromotGames::CheckAndFixNullError() {
    RepairGameList(special_games);
    RepairGameList(inner_games);
    RepairGameList(ext_games);
}

int PromotResponseBodyOnPromotGames::SetPromotGameList(std::vector<PromotResponseGameInfoAndResource>& promotGames) const {
    // Special games replace the others instead of joining them. With 2 special, 5 inner and 3 ext
    // games the result has 2; without special ones it has 8, the inner games first. The target is
    // cleared at the start, so it must not be one of this record's own lists.
    promotGames.clear();
    if (!special_games.empty()) {
        promotGames = special_games;
    } else {
        promotGames = inner_games;
        promotGames.insert(promotGames.end(), ext_games.begin(), ext_games.end());
    }
    return static_cast<int>(promotGames.size());
}

// Compares ids exactly and looks at the special games only; an inner or ext game with that id does
// not count.
bool PromotResponseBodyOnPromotGames::CheckIfInSpecialGameList(const std::string& game_id) const {
    for (const auto& g : special_games)
        if (g.game_id == game_id) return true;
    return false;
}

// A broadcast without a game is skipped. RepairGame is called directly here, without the try of
// RepairGameList, so an exception ends the loop and reaches the caller.
void PromotResponseBodyGameBroadcasts::CheckAndFixNullError() {
    for (auto& b : result)
        if (b.game) RepairGame(*b.game);
}

}  // namespace PromotSystem
