#pragma once
// A reference to a tween that may be kept across frames. It reads null once the tween has been
// killed (auto-kill on completion included) or has died with an owner, and stays null after the
// tween's memory is reused by another tween. Through -> a dead handle reaches the inert tween,
// on which every call does nothing, so `handle->Kill()` is always safe.
#include <cstddef>
#include <cstdint>

#include "engine/tween/Tween.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::nullptr_t) {}
    TweenHandle(Tween* tween);

    // The live tween, or nullptr.
    Tween* get() const;
    // The live tween, or the inert tween.
    Tween* operator->() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const TweenHandle& other) const { return get() == other.get(); }

    // Kills the tween when it is still alive; the handle then reads null.
    void Kill(bool complete = false);
    void Reset() { tween_ = nullptr, serial_ = 0; }

private:
    Tween* tween_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace engine
