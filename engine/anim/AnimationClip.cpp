/*
 * Turns a state's running time into a time inside the clip, then reads position or rotation there
 * by finding the two keys around it and blending them. Key lists must be sorted by time and not
 * empty, which callers check first.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::LocalTime(float stateTime) const {
    // The floor keeps fmod from dividing by zero for a clip of length 0.
    const float len = std::max(length, 1e-4f);
    if (!loop) return std::clamp(stateTime, 0.0f, len);
    float t = std::fmod(stateTime, len);
    // fmod keeps the sign of its input: -0.5 in a 2 second clip gives -0.5, which wraps to 1.5.
    return t < 0 ? t + len : t;
}

namespace {
// Index of the last key at or before `time` and the blend toward the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return {0, 0.0f};
    if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    // Keys at 1 and 3 seconds sampled at 1.5 give a blend of 0.25.
    return {i, span > 0 ? (time - keys[i].time) / span : 0.0f};
}
}  // namespace

Vector3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float time) {
    auto [i, f] = Locate(keys, time);
    // A zero blend also marks the last key, which has no key after it to read.
    if (f == 0) return keys[i].value;
    return Vector3::LerpUnclamped(keys[i].value, keys[i + 1].value, f);
}

Quaternion AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float time) {
    auto [i, f] = Locate(keys, time);
    if (f == 0) return keys[i].value;
    return Quaternion::Slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace engine
