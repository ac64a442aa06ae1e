#pragma once
// The platform code promotion requests carry and store links are read by.
#include "engine/core/EnumNames.h"

namespace PromotSystem {

enum class PromotPlatformType { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };

}  // namespace PromotSystem

PR_ENUM_NAMES(PromotSystem::PromotPlatformType, {-1, "Unknown"}, "Android", "IOS", "Android_TapTap")
