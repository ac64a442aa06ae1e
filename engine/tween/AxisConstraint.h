#pragma once
namespace engine {

// Limits a look-at rotation to one axis.
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

}  // namespace engine
