#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle::TweenHandle(Tween* tween) {
    if (tween && tween->active_ && tween->serial_ != 0) {
        tween_ = tween;
        serial_ = tween->serial_;
    }
}

Tween* TweenHandle::get() const {
    // Tween memory is never freed, so reading a stale pointer's serial is safe.
    if (tween_ && tween_->serial_ == serial_ && tween_->active_) return tween_;
    return nullptr;
}

Tween* TweenHandle::operator->() const {
    Tween* t = get();
    return t ? t : Tween::Inert();
}

void TweenHandle::Kill(bool complete) {
    if (Tween* t = get()) t->Kill(complete);
    Reset();
}

}  // namespace engine
