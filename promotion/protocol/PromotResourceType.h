#pragma once
// Kinds of promotion media and of broadcasts, as the server numbers them.
#include <string>

namespace PromotSystem {

enum class PromotResourceType {
    Icon = 0,
    InterstitialHouseAd = 1,
    RectangleHouseAd = 2,
    FullScreenHouseAd = 3,
    ShortVideo = 4,
    BroadcastImage = 101,
    BroadcastVideo = 102,
};

enum class PromotBroadcastType { None = 0, TextOnly = 1, MediaOnly = 2, TextAndMedia = 4 };

// Member names; a value outside the list as its number.
std::string PromotResourceTypeName(PromotResourceType type);
std::string PromotBroadcastTypeName(PromotBroadcastType type);
// The member with exactly that name or that value.
bool PromotResourceTypeFromName(const std::string& name, PromotResourceType& out);
bool PromotResourceTypeFromValue(long long value, PromotResourceType& out);

}  // namespace PromotSystem
