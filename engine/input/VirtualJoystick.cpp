/*
 * Serves named axes and buttons from two places: the device, asked through InputSystem, and the
 * sources registered here under the same name. Axis reads prefer the device and fall back to the
 * first active source, while button reads accept either. A separate list holds the on-screen
 * controls, which UpdateTouchControls polls so that they can write their sources. All of it lives
 * in one shared registry that Reset empties.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickTouchControl.h"

namespace engine {
namespace {

struct Registry {
    // Shared pointers keep a source alive while it is registered, even if its owner has let go of
    // it, so owners must unregister. Order within a list matters for axes: the earliest active
    // source wins.
    std::unordered_map<std::string, std::vector<std::shared_ptr<VirtualAxis>>> axes;
    std::unordered_map<std::string, std::vector<std::shared_ptr<VirtualButton>>> buttons;
    std::vector<Handle<Component>> controls;
};

Registry& R() {
    // Never deleted, so it remains usable while other static objects are being destroyed at exit.
    static Registry* r = new Registry();
    return *r;
}

constexpr float kNonZero = 1e-8f;

template <class T>
void AddUnique(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The member pointer selects held, down or up, so the three button reads share one lookup.
bool AnyButton(const std::string& name, bool (VirtualButton::*query)() const) {
    auto it = R().buttons.find(name);
    if (it == R().buttons.end()) return false;
    for (const auto& b : it->second)
        if (((*b).*query)()) return true;
    return false;
}

bool DeviceButton(const std::string& name, InputSystem::ButtonQuery q) {
    bool v = false;
    // `v` counts only if the device layer recognises the name; otherwise the answer is false.
    return InputSystem::TryGetDeviceButton(name, q, v) && v;
}

}  // namespace

void VirtualJoystick::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    // Filed under the source's name, which has no setter, so unregistering later finds the same
    // list.
    if (axis) AddUnique(R().axes[axis->name()], axis);
}

void VirtualJoystick::UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis) return;
    auto it = R().axes.find(axis->name());
    if (it == R().axes.end()) return;
    std::erase(it->second, axis);
    // Dropping the empty list keeps the map from growing with names no longer in use.
    if (it->second.empty()) R().axes.erase(it);
}

void VirtualJoystick::RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button) {
    if (button) AddUnique(R().buttons[button->name()], button);
}

void VirtualJoystick::UnregisterVirtualButton(const std::shared_ptr<VirtualButton>& button) {
    if (!button) return;
    auto it = R().buttons.find(button->name());
    if (it == R().buttons.end()) return;
    std::erase(it->second, button);
    if (it->second.empty()) R().buttons.erase(it);
}

float VirtualJoystick::GetAxis(const std::string& name, bool raw) {
    float device = 0;
    // A device value of 0.5 hides a source at 1. With the device at 0 and sources at 0, -0.3 and 1
    // in that order, the result is -0.3: values are neither added nor compared by size.
    if (InputSystem::TryGetDeviceAxis(name, raw, device) && std::fabs(device) > kNonZero) return device;
    auto it = R().axes.find(name);
    if (it == R().axes.end()) return 0;
    for (const auto& a : it->second)
        if (std::fabs(a->value()) > kNonZero) return a->value();
    return 0;
}

bool VirtualJoystick::GetButton(const std::string& name) {
    return DeviceButton(name, InputSystem::ButtonQuery::Held) || AnyButton(name, &VirtualButton::GetButton);
}

// Edges of the two sides are not merged: pressing an on-screen button while the key of that name
// is already held still gives a down.
bool VirtualJoystick::GetButtonDown(const std::string& name) {
    return DeviceButton(name, InputSystem::ButtonQuery::Down) || AnyButton(name, &VirtualButton::GetButtonDown);
}

bool VirtualJoystick::GetButtonUp(const std::string& name) {
    return DeviceButton(name, InputSystem::ButtonQuery::Up) || AnyButton(name, &VirtualButton::GetButtonUp);
}

int VirtualJoystick::AxisSourceCount(const std::string& name) {
    auto it = R().axes.find(name);
    return it == R().axes.end() ? 0 : static_cast<int>(it->second.size());
}

int VirtualJoystick::ButtonCount(const std::string& name) {
    auto it = R().buttons.find(name);
    return it == R().buttons.end() ? 0 : static_cast<int>(it->second.size());
}

void VirtualJoystick::AddTouchControl(Component* control) {
    auto& list = R().controls;
    for (const auto& h : list)
        if (h.get() == control) return;
    list.emplace_back(control);
}

void VirtualJoystick::RemoveTouchControl(Component* control) {
    std::erase_if(R().controls, [control](const Handle<Component>& h) { return !h || h.get() == control; });
}

void VirtualJoystick::UpdateTouchControls() {
    RemoveDeadHandles(R().controls);
    // A control may disable itself or another while polling; walk a copy.
    auto controls = R().controls;
    // Each handle is resolved only when its turn comes, so a control destroyed by an earlier one
    // is skipped, as are components that are not a JoystickTouchControl.
    for (const auto& h : controls)
        if (auto* c = h.get())
            if (auto* t = dynamic_cast<JoystickTouchControl*>(c)) t->PollTouches();
}

void VirtualJoystick::Reset() {
    R().axes.clear();
    R().buttons.clear();
    R().controls.clear();
}

}  // namespace engine
