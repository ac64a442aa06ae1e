/*
 * Evaluates a value over time from keys joined by cubic Hermite segments, and reads and writes
 * such curves as JSON. set_keys and AddKey keep the keys sorted by time with no two at the same
 * time, and Evaluate depends on that for its binary search and its division by the segment length.
 * A time outside the keys is first folded back into their range by the wrap mode of that side. The
 * JSON reader builds its result through the constructor, so loaded keys obey the same rules.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/core/JsonRead.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

// The sort is stable, so keys with equal times stay in the order given and the later one
// overwrites the earlier in the loop below. Keys with a non-finite time or a NaN value are
// dropped.
void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Of keys at one time, keep the last given.
    std::vector<Keyframe> unique;
    unique.reserve(keys.size());
    for (const Keyframe& k : keys) {
        if (!std::isfinite(k.time) || std::isnan(k.value)) continue;
        if (!unique.empty() && unique.back().time == k.time) unique.back() = k;
        else unique.push_back(k);
    }
    keys_ = std::move(unique);
}

// Returns the index where the key landed, or -1 if it was refused. With keys at 0 and 2, a key at
// 1 gets index 1, while another at 2 is refused; set_keys would have replaced the existing one.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || std::isnan(key.value)) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

// Removes the key first so that it cannot clash with its own old time. The index may change: with
// keys at 0, 1 and 2, moving key 0 to 1.5 returns 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys_[index];
    keys_.erase(keys_.begin() + index);
    int at = AddKey(key);
    if (at < 0) AddKey(old);  // the time was taken: keep the curve as it was
    return at;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

// An index out of range gives a shared default key instead of failing.
const Keyframe& AnimationCurve::operator[](int index) const {
    static const Keyframe none;
    return index >= 0 && index < length() ? keys_[index] : none;
}

// Called for times outside first..last. With keys from 1 to 3, Loop takes 6 to fmod(5, 2) = 1 past
// the start, so 2. PingPong uses a period of 4: time 4 is 3 into it, more than the span, so it
// folds back to 1 past the start, also 2. A negative remainder is raised by one span or period to
// count from the start. The other modes hold the nearer end.
float AnimationCurve::WrapTime(float time, WrapMode mode, float first, float last) const {
    float span = last - first;
    if (span <= 0) return first;
    if (mode == WrapMode::Loop) {
        float m = std::fmod(time - first, span);
        if (m < 0) m += span;
        return first + m;
    }
    if (mode == WrapMode::PingPong) {
        float period = span * 2;
        float m = std::fmod(time - first, period);
        if (m < 0) m += period;
        if (m > span) m = period - m;
        return first + m;
    }
    return time < first ? first : last;  // clamp
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time, last = keys_.back().time;
    if (std::isnan(time)) return keys_.front().value;
    if (time < first) {
        // An infinite time cannot be wrapped, since fmod would return NaN, so it takes the end
        // value on its side.
        if (!std::isfinite(time)) return keys_.front().value;
        time = WrapTime(time, preWrap_, first, last);
    } else if (time > last) {
        if (!std::isfinite(time)) return keys_.back().value;
        time = WrapTime(time, postWrap_, first, last);
    }
    // Wrapping can land exactly on an end. Returning here leaves a time strictly between the first
    // and last key, so the search below finds a key that has another before it.
    if (time <= first) return keys_.front().value;
    if (time >= last) return keys_.back().value;

    // The segment [k0, k1] with k0.time <= time < k1.time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    // An infinite tangent on either facing side makes the segment a step: it holds the left value
    // until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights for the two values and two tangents. Tangents are slopes per unit of time,
    // so they are scaled by dt. From value 0 to 10 with flat tangents, s = 0.25 gives h01 =
    // 0.15625 and a result of 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // When both facing tangents equal the slope, the cubic reduces to a straight line. Equal times
    // are handled above because they would divide by zero.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Zero tangents make the curve leave and arrive flat.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

namespace {

bool ReadCurveNumber(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        out = JsonNumberAs<float>(j);
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Infinity" || s == "inf") {
            out = std::numeric_limits<float>::infinity();
            return true;
        }
        if (s == "-Infinity" || s == "-inf") {
            out = -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    return false;
}

// JSON has no infinity, so infinite tangents are written as strings that ReadCurveNumber accepts.
nlohmann::json WriteCurveNumber(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// Accepts [time, value], [time, value, in, out] or an object with the same parts. Missing tangents
// count as 0, and only tangents may be infinite. On false the key may be half filled, so the
// caller must discard it.
bool ReadKey(const nlohmann::json& j, Keyframe& key) {
    if (j.is_array() && (j.size() == 2 || j.size() == 4)) {
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadCurveNumber(j[i], f[i])) return false;
        if (!std::isfinite(f[0]) || !std::isfinite(f[1])) return false;
        key = Keyframe(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (j.is_object()) {
        auto time = j.find("time");
        auto value = j.find("value");
        if (time == j.end() || value == j.end()) return false;
        if (!ReadCurveNumber(*time, key.time) || !ReadCurveNumber(*value, key.value)) return false;
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) return false;
        key.inTangent = key.outTangent = 0;
        if (auto in = j.find("inTangent"); in != j.end() && !ReadCurveNumber(*in, key.inTangent)) return false;
        if (auto out = j.find("outTangent"); out != j.end() && !ReadCurveNumber(*out, key.outTangent)) return false;
        return true;
    }
    return false;
}

// An absent field leaves the mode as it was without a word; a present but unknown one does the
// same with a warning.
void ReadWrap(const nlohmann::json& j, const char* name, WrapMode& out, FieldReadContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v == 0 || v == 1 || v == 2 || v == 4 || v == 8) {
            out = static_cast<WrapMode>(v);
            return;
        }
    }
    ctx.Warn(std::string("curve \"") + name + "\" is not a wrap mode (0, 1, 2, 4 or 8): " + it->dump());
}

}  // namespace

// Accepts a bare array of keys or an object with "keys"; null means an empty curve. Any other
// shape logs a warning and leaves the curve untouched, while a bad key costs only that key.
void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& curve, FieldReadContext& ctx) {
    const nlohmann::json* keys = nullptr;
    if (j.is_array()) keys = &j;
    else if (j.is_object()) {
        auto it = j.find("keys");
        if (it != j.end()) keys = &*it;
    } else if (j.is_null()) {
        curve = AnimationCurve();
        return;
    }
    if (!keys || !keys->is_array()) {
        ctx.Warn("expected an animation curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, got " +
                 j.dump());
        return;
    }
    std::vector<Keyframe> read;
    read.reserve(keys->size());
    for (const auto& k : *keys) {
        Keyframe key;
        if (ReadKey(k, key)) read.push_back(key);
        else ctx.Warn("curve key skipped, expected [time, value, inTangent, outTangent]: " + k.dump());
    }
    AnimationCurve result(std::move(read));
    // A bare array has no place for wrap modes, so it keeps those of a new curve.
    if (j.is_object()) {
        WrapMode pre = result.preWrapMode(), post = result.postWrapMode();
        ReadWrap(j, "preWrap", pre, ctx);
        ReadWrap(j, "postWrap", post, ctx);
        result.set_preWrapMode(pre);
        result.set_postWrapMode(post);
    }
    curve = std::move(result);
}

// Writes the object form with all four numbers per key, which Read takes back.
nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, FieldWriteContext&) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.keys())
        keys.push_back({k.time, k.value, WriteCurveNumber(k.inTangent), WriteCurveNumber(k.outTangent)});
    return {{"keys", keys},
            {"preWrap", static_cast<int>(curve.preWrapMode())},
            {"postWrap", static_cast<int>(curve.postWrapMode())}};
}

}  // namespace engine
