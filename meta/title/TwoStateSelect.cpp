/*
 * Shows or hides a marker image and keeps isSelect in step, using the notification bus to clear
 * the other markers.
 */
#include "meta/title/TwoStateSelect.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/shell/NotificationCenter.h"

PR_REGISTER(TwoStateSelect) {
    type.Field("isSelect", &TwoStateSelect::isSelect);
    type.Field("tapImage", &TwoStateSelect::tapImage);
    type.Method("setSelect", &TwoStateSelect::setSelect);
    type.Method("setNoSelect", &TwoStateSelect::setNoSelect);
}

void TwoStateSelect::Start() {
    NotificationCenter::DefaultCenter()->AddObserver(this, "setNoSelect");
    if (isSelect)
        setSelect();
    else
        setNoSelect();
}

void TwoStateSelect::setSelect() {
    // Posted before the marker is shown: this instance listens too, so posting afterwards would
    // hide its own marker and clear isSelect.
    NotificationCenter::DefaultCenter()->PostNotification(this, "setNoSelect");
    if (engine::Image* image = tapImage.get()) image->gameObject()->SetActive(true);
    isSelect = true;
}

void TwoStateSelect::setNoSelect() {
    if (engine::Image* image = tapImage.get()) image->gameObject()->SetActive(false);
    isSelect = false;
}
