#include "engine/ui/PointerEventData.h"

#include "engine/core/GameObject.h"

namespace engine {

void PointerEventData::set_pointerPress(GameObject* g) {
    // The previous press is kept for counting double clicks.
    if (pointerPress_.get() == g) return;
    lastPress_ = pointerPress_;
    pointerPress_ = g;
}

}  // namespace engine
