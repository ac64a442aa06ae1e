/*
 * Switches two images by polling a toggle each frame, so no change event needs binding; an unset
 * image is skipped.
 */
#include "framework/uikit/ONOFF.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

using namespace engine;

PR_REGISTER(ONOFF) {
    type.Field("toggle", &ONOFF::toggle);
    type.Field("on", &ONOFF::on);
    type.Field("off", &ONOFF::off);
}

void ONOFF::Start() {
    // A Toggle on the same object wins over the one set in the field.
    if (Toggle* own = GetComponent<Toggle>()) toggle = own;
}

void ONOFF::Update() {
    Toggle* t = toggle.get();
    if (!t) return;
    const bool isOn = t->isOn();
    if (Image* image = on.get()) image->gameObject()->SetActive(isOn);
    if (Image* image = off.get()) image->gameObject()->SetActive(!isOn);
}
