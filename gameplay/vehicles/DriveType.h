#pragma once
// The kind of vehicle under the player's control. The member names are also the texts level data
// uses ("car", "plane").
#include "engine/core/EnumNames.h"

enum class DriveType { nothing = 0, car = 1, plane = 2 };

PR_ENUM_NAMES(DriveType, "nothing", "car", "plane")
