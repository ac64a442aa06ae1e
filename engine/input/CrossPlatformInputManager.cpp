/*
 * Keeps named virtual axes and buttons in two process-wide maps that input sources write and game
 * code reads by name. Reads and writes by name go through AxisOf or ButtonOf, which create a
 * missing entry, while the Exists and Reference lookups leave the maps alone. Button edges are
 * stored as frame numbers and compared with the current frame, so no per-frame clearing is needed.
 */
#include "engine/input/CrossPlatformInputManager.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using Axis = CrossPlatformInputManager::VirtualAxis;
using Button = CrossPlatformInputManager::VirtualButton;

struct Registry {
    std::unordered_map<std::string, std::shared_ptr<Axis>> axes;
    std::unordered_map<std::string, std::shared_ptr<Button>> buttons;
};

// The registry is allocated once and not deleted, so it stays usable while other static objects
// are being destroyed at exit.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

// Even a plain read creates the entry. After GetAxis on a new name AxisExists returns true, and
// registering another axis under that name logs the duplicate error.
Axis& AxisOf(const std::string& name) {
    auto& slot = R().axes[name];
    if (!slot) slot = std::make_shared<Axis>(name);
    return *slot;
}

Button& ButtonOf(const std::string& name) {
    auto& slot = R().buttons[name];
    if (!slot) slot = std::make_shared<Button>(name);
    return *slot;
}

}  // namespace

// Erasing the entry can drop the last shared_ptr to this object, so nothing may touch its members
// after the call.
void Axis::Remove() { CrossPlatformInputManager::UnRegisterVirtualAxis(name_); }
void Button::Remove() { CrossPlatformInputManager::UnRegisterVirtualButton(name_); }

void Button::Pressed() {
    // A repeated press during a hold does not stamp a new frame, so one hold yields one down edge.
    if (pressed_) return;
    pressed_ = true;
    downFrame_ = InputSystem::EdgeFrame();
}

// There is no check for a prior press here: releasing an idle button still stamps an up edge.
void Button::Released() {
    pressed_ = false;
    upFrame_ = InputSystem::EdgeFrame();
}

// With downFrame_ at 120 this is true throughout frame 120 and false from 121 on, however often it
// is asked.
bool Button::GetButtonDown() const { return downFrame_ == Time::frameCount(); }
bool Button::GetButtonUp() const { return upFrame_ == Time::frameCount(); }

void CrossPlatformInputManager::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis) return;
    // The first registration keeps the name; the rejected object still works for its holder, but
    // lookups by name do not reach it.
    if (R().axes.count(axis->name())) {
        Log::Error("There is already a virtual axis named " + axis->name() + " registered.");
        return;
    }
    R().axes[axis->name()] = axis;
}

void CrossPlatformInputManager::RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button) {
    if (!button) return;
    if (R().buttons.count(button->name())) {
        Log::Error("There is already a virtual button named " + button->name() + " registered.");
        return;
    }
    R().buttons[button->name()] = button;
}

// Erasing an unknown name does nothing, so unregistering twice is harmless.
void CrossPlatformInputManager::UnRegisterVirtualAxis(const std::string& name) { R().axes.erase(name); }
void CrossPlatformInputManager::UnRegisterVirtualButton(const std::string& name) { R().buttons.erase(name); }
bool CrossPlatformInputManager::AxisExists(const std::string& name) { return R().axes.count(name) > 0; }
bool CrossPlatformInputManager::ButtonExists(const std::string& name) { return R().buttons.count(name) > 0; }

std::shared_ptr<CrossPlatformInputManager::VirtualAxis> CrossPlatformInputManager::VirtualAxisReference(
    const std::string& name) {
    // Uses find instead of AxisOf so that asking does not create the axis.
    auto it = R().axes.find(name);
    return it == R().axes.end() ? nullptr : it->second;
}

float CrossPlatformInputManager::GetAxis(const std::string& name) { return AxisOf(name).GetValue(); }
float CrossPlatformInputManager::GetAxisRaw(const std::string& name) { return AxisOf(name).GetValueRaw(); }
bool CrossPlatformInputManager::GetButton(const std::string& name) { return ButtonOf(name).GetButton(); }
bool CrossPlatformInputManager::GetButtonDown(const std::string& name) { return ButtonOf(name).GetButtonDown(); }
bool CrossPlatformInputManager::GetButtonUp(const std::string& name) { return ButtonOf(name).GetButtonUp(); }
void CrossPlatformInputManager::SetButtonDown(const std::string& name) { ButtonOf(name).Pressed(); }
void CrossPlatformInputManager::SetButtonUp(const std::string& name) { ButtonOf(name).Released(); }
// The value is stored as given, without clamping to -1..1.
void CrossPlatformInputManager::SetAxis(const std::string& name, float value) { AxisOf(name).Update(value); }

// Objects still held elsewhere survive this but are detached: their updates no longer reach reads
// by name.
void CrossPlatformInputManager::Reset() {
    R().axes.clear();
    R().buttons.clear();
}

}  // namespace engine
