#pragma once
// The kind of vehicle under the player's control. The member names are also the texts level data
// uses ("car", "plane").
enum class DriveType { nothing = 0, car = 1, plane = 2 };
