#pragma once
// A keyframed clip: per named part of a rig (a path below the animator's object), position and
// rotation keys sampled linearly (rotations by slerp). Looping clips wrap, others hold the last key.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PositionKey {
    float time = 0;
    Vector3 value;
};

struct RotationKey {
    float time = 0;
    Quaternion value = Quaternion::identity();
};

struct PartTrack {
    std::string part;  // "Hips/Spine/LeftUpperArm"; "" is the animator's own object
    std::vector<PositionKey> positions;  // sorted by time; empty: the position is not animated
    std::vector<RotationKey> rotations;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds; at least a tiny positive value when sampled
    bool loop = true;
    std::vector<PartTrack> tracks;

    // Clip-local time of a state that has played `stateTime` seconds.
    float LocalTime(float stateTime) const;
    static Vector3 SamplePosition(const std::vector<PositionKey>& keys, float time);
    static Quaternion SampleRotation(const std::vector<RotationKey>& keys, float time);
};

}  // namespace engine
