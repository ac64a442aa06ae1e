#pragma once
// The network banner's options: its position (the network's nine) and its size preset. Only the
// position reaches the network; the size tells options apart and is what the house-ad banner
// standing in for the network banner is asked for.
#include <string>

#include "framework/ports/PromotBannerShowOptions.h"
#include "services/ads/AdNetwork.h"

struct BannerShowOptions {
    AdViewPosition Position = AdViewPosition::TopCenter;
    PromotSystem::PromotBannerType Size = PromotSystem::PromotBannerType::SmartBanner;

    BannerShowOptions() = default;
    BannerShowOptions(AdViewPosition position, PromotSystem::PromotBannerType size) : Position(position), Size(size) {}
    bool operator==(const BannerShowOptions&) const = default;
    // "TopCenter,SmartBanner"
    std::string GetOptionsInfo() const {
        return std::string(AdViewPositionName(Position)) + "," + PromotSystem::PromotBannerTypeName(Size);
    }
};
