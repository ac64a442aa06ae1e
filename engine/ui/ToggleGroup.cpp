/*
 * Tracks registered toggles by handle and limits how many are on. A toggle that goes on calls
 * NotifyToggleOn, which switches the others off through their own setters; those setters consult
 * AnyTogglesOn in turn, so the caller must already be on or they may switch themselves back.
 * EnsureValidState repairs the state when the group starts or is enabled.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(ToggleGroup) {
    ui::Property<bool>(
        type, "allowSwitchOff", [](const ToggleGroup& g) { return g.allowSwitchOff(); },
        [](ToggleGroup& g, bool v) { g.set_allowSwitchOff(v); });
}

// Prunes dead handles first, then returns a separate vector, so a loop over it is not disturbed
// when callbacks register or unregister toggles.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    RemoveDeadHandles(toggles_);
    std::vector<Toggle*> out;
    for (auto& h : toggles_) out.push_back(h.get());
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* other : Toggles()) {
        if (other == toggle) continue;
        if (sendCallback) other->set_isOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

// Without the temporary permission, the last toggle to go off would find none on and turn itself
// back on.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) t->set_isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->set_isOn(true);
        NotifyToggleOn(toggles.front());
    }
    // The earliest registered toggle wins: with the first off and the second and third on, the
    // second stays on and the third is turned off.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->set_isOn(false);
    }
}

}  // namespace engine
