#pragma once
// A helicopter's flight state.
enum class HelicoperState { Land = 0, Fly = 1, Destroying = 2, Destroy = 3 };
