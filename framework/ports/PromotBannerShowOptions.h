#pragma once
// How the house-ad banner is asked for: the edge of the screen and the size preset. The network
// banner's size is given in the same preset enumeration.
namespace PromotSystem {

enum class PromotBannerPosition { Top = 0, Botton = 1 };

enum class PromotBannerType { SmartBanner = 0, Banner = 1 };

struct PromotBannerShowOptions {
    PromotBannerPosition Position = PromotBannerPosition::Top;
    PromotBannerType Size = PromotBannerType::Banner;

    PromotBannerShowOptions() = default;
    PromotBannerShowOptions(PromotBannerPosition targetPosition, PromotBannerType targetSize)
        : Position(targetPosition), Size(targetSize) {}
    bool operator==(const PromotBannerShowOptions&) const = default;
};

const char* PromotBannerPositionName(PromotBannerPosition position);
const char* PromotBannerTypeName(PromotBannerType type);

}  // namespace PromotSystem
