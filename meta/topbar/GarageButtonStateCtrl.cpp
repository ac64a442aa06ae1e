/*
 * Swaps the sprites of a tab's background and label images between two prepared pairs; SetActive
 * and SetNoActive are independent calls, and no current state is stored.
 */
#include "meta/topbar/GarageButtonStateCtrl.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(GarageButtonStateCtrl) {
    type.Field("activeBg", &GarageButtonStateCtrl::activeBg);
    type.Field("activetext", &GarageButtonStateCtrl::activetext);
    type.Field("noActiveBg", &GarageButtonStateCtrl::noActiveBg);
    type.Field("noActivetext", &GarageButtonStateCtrl::noActivetext);
    type.Field("bg", &GarageButtonStateCtrl::bg);
    type.Field("text", &GarageButtonStateCtrl::text);
    type.Method("SetActive", &GarageButtonStateCtrl::SetActive);
    type.Method("SetNoActive", &GarageButtonStateCtrl::SetNoActive);
}

// Each image is checked separately, so a tab with only one of them still switches that one.
void GarageButtonStateCtrl::SetActive() {
    if (bg.get()) bg->set_sprite(activeBg);
    if (text.get()) text->set_sprite(activetext);
}

void GarageButtonStateCtrl::SetNoActive() {
    if (bg.get()) bg->set_sprite(noActiveBg);
    if (text.get()) text->set_sprite(noActivetext);
}
