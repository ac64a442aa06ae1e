/*
 * Translates the media and broadcast kinds to text, and the media kinds back from a name or a
 * number. The three media functions scan one shared table, so a new enum member needs a row there;
 * without it, it prints as a number and both lookups refuse it.
 */
#include "promotion/protocol/PromotResourceType.h"

#include <array>
#include <utility>

namespace PromotSystem {
namespace {
// The size is written out, so a new row means raising the 7 as well.
constexpr std::array<std::pair<PromotResourceType, const char*>, 7> kResourceNames{{
    {PromotResourceType::Icon, "Icon"},
    {PromotResourceType::InterstitialHouseAd, "InterstitialHouseAd"},
    {PromotResourceType::RectangleHouseAd, "RectangleHouseAd"},
    {PromotResourceType::FullScreenHouseAd, "FullScreenHouseAd"},
    {PromotResourceType::ShortVideo, "ShortVideo"},
    {PromotResourceType::BroadcastImage, "BroadcastImage"},
    {PromotResourceType::BroadcastVideo, "BroadcastVideo"},
}};
}  // namespace

std::string PromotResourceTypeName(PromotResourceType type) {
    for (const auto& [value, name] : kResourceNames)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

std::string PromotBroadcastTypeName(PromotBroadcastType type) {
    // The values skip 3, so a 3 cast to this type matches no case and comes out as "3".
    switch (type) {
    case PromotBroadcastType::None: return "None";
    case PromotBroadcastType::TextOnly: return "TextOnly";
    case PromotBroadcastType::MediaOnly: return "MediaOnly";
    case PromotBroadcastType::TextAndMedia: return "TextAndMedia";
    }
    return std::to_string(static_cast<int>(type));
}

// Case matters: "icon" is refused. On false `out` is left unchanged.
bool PromotResourceTypeFromName(const std::string& text, PromotResourceType& out) {
    for (const auto& [value, name] : kResourceNames)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

bool PromotResourceTypeFromValue(long long v, PromotResourceType& out) {
    // Compares as long long, because narrowing the input to a 32-bit int would turn 4294967297
    // into 1 and match a member.
    for (const auto& [value, name] : kResourceNames)
        if (static_cast<long long>(value) == v) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace PromotSystem
