/*
 * Turns banner position and size values into text; a value outside the enumerations reads as Top
 * or SmartBanner.
 */
#include "framework/ports/PromotBannerShowOptions.h"

namespace PromotSystem {

const char* PromotBannerPositionName(PromotBannerPosition position) {
    return position == PromotBannerPosition::Botton ? "Botton" : "Top";
}

const char* PromotBannerTypeName(PromotBannerType type) {
    return type == PromotBannerType::Banner ? "Banner" : "SmartBanner";
}

}  // namespace PromotSystem
