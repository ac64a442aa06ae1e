#pragma once

namespace engine {

// What a move along a spline does past an end: stop there, wrap to the other end, or bounce back.
enum class SplineEndMode { Clamp = 0, Loop = 1, PingPong = 2 };

}  // namespace engine
