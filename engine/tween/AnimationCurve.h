#pragma once
// A curve of keyframes, evaluated as cubic Hermite between neighbouring
// keys, using the left key's out-tangent and the right key's in-tangent (slopes in value per
// second); an infinite tangent holds the left key's value up to the next key (a step). Before the
// first and after the last key the wrap modes apply: clamp (the end key's value), loop or
// ping-pong over the keys' time span. No keys evaluate to 0; one key to its value.
//
// Template value: {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": 0, "postWrap": 0}
// (a key may be [time, value] with flat tangents, or {"time":..,"value":..,"inTangent":..,
// "outTangent":..}; "Infinity"/"-Infinity" stand for infinite tangents; wrap numbers as WrapMode).
#include <initializer_list>
#include <vector>

#include "engine/core/FieldContext.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

// Stable numbers (templates store them): Once and Clamp are the same mode.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    float Evaluate(float time) const;

    // Keys stay ordered by time. Adding at the time of an existing key fails (-1).
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index`; returns its new index (-1 when out of range or the time is taken).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    int length() const { return static_cast<int>(keys_.size()); }
    // A zero key when out of range.
    const Keyframe& operator[](int index) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorted by time; of keys at the same time the last one is kept.
    void set_keys(std::vector<Keyframe> keys);

    WrapMode preWrapMode() const { return preWrap_; }
    void set_preWrapMode(WrapMode m) { preWrap_ = m; }
    WrapMode postWrapMode() const { return postWrap_; }
    void set_postWrapMode(WrapMode m) { postWrap_ = m; }

    // A straight line (both tangents the slope); one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float time, WrapMode mode, float first, float last) const;
    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& curve, FieldReadContext& ctx);
    static nlohmann::json Write(const AnimationCurve& curve, FieldWriteContext& ctx);
};

}  // namespace engine
