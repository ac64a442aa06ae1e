/*
 * Keeps the layout index, its saved preference and the check marks in step: waking loads the
 * index, a choice saves it, and both then redraw the marks.
 */
#include "gameplay/vehicles/CtrlChoose.h"

#include "engine/core/FieldCodec.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/vehicles/CarControlUI.h"

using namespace engine;

PR_REGISTER(CtrlChoose) {
    type.Field("yess", &CtrlChoose::yess);
    type.Method("Choose1", &CtrlChoose::Choose1);
    type.Method("Choose2", &CtrlChoose::Choose2);
    type.Method("Choose3", &CtrlChoose::Choose3);
    type.Method("Refresh", &CtrlChoose::Refresh);
}

void CtrlChoose::Awake() {
    nowChoose = CarControlUI::StoredCtrlType();
    Refresh();
}

void CtrlChoose::Choose(int id) {
    nowChoose = id;
    PlayerPrefs::SetInt(CarControlUI::kCtrlTypeKey, id);
    Refresh();
}

void CtrlChoose::Refresh() {
    for (auto& mark : yess)
        if (GameObject* m = mark.get()) m->SetActive(false);
    // An index outside the list, such as 3 with three marks, leaves the marks off instead of
    // reading past the end.
    if (nowChoose >= 0 && nowChoose < static_cast<int>(yess.size()))
        if (GameObject* m = yess[nowChoose].get()) m->SetActive(true);
}
