/*
 * Forwards the enable event and the two button methods to the tween and scene-change helpers, and
 * keeps no state of its own.
 */
#include "meta/levelmap/HelpCtrl.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/ChangeScene.h"
#include "framework/uikit/UITween.h"

PR_REGISTER(HelpCtrl) {
    type.Method("OnBack", &HelpCtrl::OnBack);
    type.Method("OnPlay", &HelpCtrl::OnPlay);
}

void HelpCtrl::OnEnable() { UITween::ShowTween("Help"); }
void HelpCtrl::OnBack() { ChangeScene::StartChange("Cover", 2); }
void HelpCtrl::OnPlay() { ChangeScene::StartChange("Garage", 2); }
