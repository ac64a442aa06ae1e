#pragma once
// What a garage item cell holds.
#include "engine/core/EnumNames.h"

enum class ItemType { wheel = 0, paint = 1 };

PR_ENUM_NAMES(ItemType, "wheel", "paint")
