#pragma once
namespace engine {

// How a rotation tween given in Euler angles turns.
enum class RotateMode {
    Fast = 0,           // the shortest way on each axis, never more than 360 degrees
    FastBeyond360 = 1,  // exactly the given angles, more than a full turn if asked
    WorldAxisAdd = 2,   // adds the angles about the world axes
    LocalAxisAdd = 3,   // adds the angles about the object's own axes
};

}  // namespace engine
