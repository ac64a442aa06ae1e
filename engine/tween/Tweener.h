#pragma once
// Base of the tweens that change a value through a getter and a setter (as opposed to
// sequences). The getter is read once, when the tween starts (after its delay), so a tween
// appended to a sequence starts from wherever the value is when the sequence reaches it.
#include "engine/tween/Tween.h"

namespace engine {

class Tweener : public Tween {
public:
    // Rounds the values written to whole numbers.
    Tween* SetSnapping(bool snapping = true) {
        if (IsActive()) snapping_ = snapping;
        return this;
    }

protected:
    Tweener() = default;
};

}  // namespace engine
