/*
 * Stamps each press and release with the frame that should see it, so the edge queries just
 * compare frame numbers and the edges expire without being cleared.
 */
#include "engine/input/VirtualButton.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {

void VirtualButton::Press() {
    if (pressed_) return;
    pressed_ = true;
    downFrame_ = InputSystem::EdgeFrame();
}

void VirtualButton::Release() {
    if (!pressed_) return;
    pressed_ = false;
    upFrame_ = InputSystem::EdgeFrame();
}

bool VirtualButton::GetButtonDown() const { return downFrame_ == Time::frameCount(); }
bool VirtualButton::GetButtonUp() const { return upFrame_ == Time::frameCount(); }

}  // namespace engine
