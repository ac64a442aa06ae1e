/*
 * Holds one on/off value and keeps it in step with an optional group. Clicks and both public
 * setters go through Set, which stores the value, lets an active group override it, fades the
 * graphic and then reports the change. Enabling the toggle registers it with its group, and
 * disabling removes it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

PR_REGISTER(Toggle) {
    type.Field("toggleTransition", &Toggle::toggleTransition);
    type.Field("graphic", &Toggle::graphic);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Field("group", Toggle::groupField());
    type.Field("isOn", Toggle::isOnField());
}

void Toggle::set_group(ToggleGroup* g) {
    SetToggleGroup(g, true);
    PlayEffect(true);
}

// Leaves the old group before group_ is overwritten, since the old handle is lost afterwards.
// OnEnable passes the current group with setMemberValue false, just to register again.
void Toggle::SetToggleGroup(ToggleGroup* g, bool setMemberValue) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    if (setMemberValue) group_ = g;
    if (g && IsActive()) g->RegisterToggle(this);
    // Joining with the toggle on turns the others off.
    if (g && isOn_ && IsActive()) g->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

// isOn_ is stored before the group is asked, because AnyTogglesOn reads it. Example: the last lit
// toggle gets value false without allowSwitchOff; no toggle is on, so isOn_ returns to true and no
// callback is sent.
void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // The group kept it on: nothing changed, so nothing to report.
    if (sendCallback && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

}  // namespace engine
