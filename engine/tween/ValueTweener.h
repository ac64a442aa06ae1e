/*
 * Moves one value between two ends through a getter and a setter. Setup stores the functions and
 * the end value, Startup fixes the range, and Apply writes an eased value through the setter.
 * FromCurrent and FromValue can fix the start earlier, and fromSet_ then keeps Startup from
 * reading the getter again.
 */
#pragma once
// A tween of one value from its start to an end value: float, int, Vector2/3/4, Color
// (channel by channel) or Quaternion (spherical, the short way).
#include <cmath>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace detail {

// Rotations combine by multiplication with the base on the left, so the order of the arguments
// matters.
template <class T>
T TweenRelative(const T& base, const T& offset) {
    if constexpr (std::is_same_v<T, Quaternion>) return base * offset;
    else return base + offset;
}

inline float SnapValue(float v) { return std::round(v); }
inline Vector2 SnapValue(const Vector2& v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 SnapValue(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Vector4 SnapValue(const Vector4& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
}
// These overloads return their argument unchanged, so Apply can call SnapValue for them too.
// Rounding colour channels would leave only 0 or 1 in the usual range.
inline int SnapValue(int v) { return v; }
inline Color SnapValue(const Color& c) { return c; }
inline Quaternion SnapValue(const Quaternion& q) { return q; }

}  // namespace detail

template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    void Setup(Getter getter, Setter setter, const T& endValue, float duration) {
        getter_ = std::move(getter);
        setter_ = std::move(setter);
        end_ = endValue;
        SetupDuration(duration);
    }

protected:
    bool Startup() override {
        // When the start was set beforehand, end_ is already absolute, and adding the start here
        // would apply the offset twice.
        if (!fromSet_) {
            start_ = getter_();
            if (isRelative()) end_ = detail::TweenRelative(start_, end_);
        }
        if constexpr (!std::is_same_v<T, Quaternion>) change_ = end_ - start_;
        return true;
    }

    void Apply(int, float, MoveMode) override {
        const float e = EasedFraction();
        T value;
        if constexpr (std::is_same_v<T, Quaternion>) {
            value = Quaternion::SlerpUnclamped(start_, end_, e);
        } else if constexpr (std::is_same_v<T, int>) {
            // One unit of IncrementalLoops() shifts the result by a whole change_. With start 10,
            // change 5, 2 loops and e 0.5 this gives 10 + 5 * 2.5 = 22.5, which lround makes 23.
            // Double keeps large ints exact where float could not.
            const double f = static_cast<double>(IncrementalLoops()) + e;
            value = static_cast<int>(std::lround(start_ + change_ * f));
        } else {
            const float f = static_cast<float>(IncrementalLoops()) + e;
            value = start_ + change_ * f;
        }
        if (snapping_) value = detail::SnapValue(value);
        if (!OwnersAlive()) {
            Die();
            return;
        }
        Guard([&] { setter_(value); });
    }

    // Setup does not reset fromSet_, so it must be cleared here, or a reused tween would skip its
    // getter in Startup.
    void ClearValues() override {
        getter_ = nullptr;
        setter_ = nullptr;
        start_ = end_ = change_ = T{};
        fromSet_ = false;
    }

    // Swaps the ends and writes the new start at once. With a current value of 4 and an end of 10
    // it runs from 10 to 4, or from 14 to 4 when relative.
    bool FromCurrent(bool isRelative) override {
        const T current = getter_();
        start_ = isRelative ? detail::TweenRelative(current, end_) : end_;
        end_ = current;
        fromSet_ = true;
        Guard([&] { setter_(start_); });
        return true;
    }

    bool FromValue(const void* value, const std::type_info& type, bool setImmediately, bool isRelative) override {
        T from;
        // The pointer is untyped, so the type must match T before the cast. An int tween also
        // takes a float, rounded; a mismatch returns false with nothing changed.
        if (type == typeid(T)) from = *static_cast<const T*>(value);
        else if constexpr (std::is_same_v<T, int>) {
            if (type != typeid(float)) return false;
            from = static_cast<int>(std::lround(*static_cast<const float*>(value)));
        } else {
            return false;
        }
        const T current = getter_();
        // The parameter hides the method of the same name: the method concerns the end, the
        // parameter the start. With current 10, end offset 5 and from 2, both relative, the tween
        // runs from 12 to 15.
        if (this->isRelative()) end_ = detail::TweenRelative(current, end_);
        start_ = isRelative ? detail::TweenRelative(current, from) : from;
        fromSet_ = true;
        if (setImmediately) Guard([&] { setter_(start_); });
        return true;
    }

private:
    friend class TweenSystem;
    ValueTweener() = default;
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T change_{};
    bool fromSet_ = false;
};

}  // namespace engine
