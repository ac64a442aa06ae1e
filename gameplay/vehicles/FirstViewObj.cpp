/*
 * Swaps two models by activating one and deactivating the other. Either handle may be empty: Show
 * skips it and the other model still switches. Both methods are registered, so they can be called
 * by name.
 */
#include "gameplay/vehicles/FirstViewObj.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(FirstViewObj) {
    type.Field("insideObj", &FirstViewObj::insideObj);
    type.Field("outSideObj", &FirstViewObj::outSideObj);
    type.Method("ChangeToFirstView", &FirstViewObj::ChangeToFirstView);
    type.Method("ChangeBack", &FirstViewObj::ChangeBack);
}

namespace {
void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void FirstViewObj::ChangeToFirstView() {
    Show(insideObj.get(), true);
    Show(outSideObj.get(), false);
}

void FirstViewObj::ChangeBack() {
    Show(insideObj.get(), false);
    Show(outSideObj.get(), true);
}
