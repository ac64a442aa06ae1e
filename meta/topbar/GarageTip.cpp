/*
 * Adds itself as a listener on the target tab's button, then on a click selects the tab and
 * destroys its own object.
 */
#include "meta/topbar/GarageTip.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

PR_REGISTER(GarageTip) {
    type.Field("targetButton", &GarageTip::targetButton);
    type.Method("OnClick", &GarageTip::OnClick);
}

void GarageTip::Start() {
    // Without a target or its _button no listener is added here.
    if (ThreeStateButton* target = targetButton.get())
        if (engine::Button* b = target->_button.get()) b->onClick().AddListener(this, &GarageTip::OnClick);
}

void GarageTip::OnClick() {
    if (ThreeStateButton* target = targetButton.get()) target->SetChoosed(true);
    engine::Destroy(gameObject());
}
