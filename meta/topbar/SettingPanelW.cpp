/*
 * Hides the tween "SettingButton" when the panel hides and leaves the teardown to DestroyWidget;
 * showing does nothing extra.
 */
#include "meta/topbar/SettingPanelW.h"

#include "engine/core/FieldCodec.h"
#include "framework/uikit/UITween.h"

PR_REGISTER(SettingPanelW) {
    type.Method("OnShow", &SettingPanelW::OnShow);
    type.Method("OnHide", &SettingPanelW::OnHide);
}

void SettingPanelW::OnHide() { UITween::HideTween("SettingButton"); }

void SettingPanelW::OnDestroy() { DestroyWidget(); }
