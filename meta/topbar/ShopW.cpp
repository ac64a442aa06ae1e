/*
 * Trades the "CoinAdder" tween for the shop: hidden when the shop shows, brought back when it
 * hides, with the two buttons tied to the current scene.
 */
#include "meta/topbar/ShopW.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SceneLoading.h"
#include "framework/uikit/UITween.h"

PR_REGISTER(ShopW) {
    type.Field("closeBtn", &ShopW::closeBtn);
    type.Field("coinBtn", &ShopW::coinBtn);
    type.Method("OnShopShow", &ShopW::OnShopShow);
    type.Method("OnShopHide", &ShopW::OnShopHide);
}

void ShopW::Awake() {
    OnShow.AddListener(this, &ShopW::OnShopShow);
    OnHide.AddListener(this, &ShopW::OnShopHide);
}

void ShopW::OnShopShow() { UITween::HideTween("CoinAdder"); }
void ShopW::OnShopHide() { UITween::ShowTween("CoinAdder"); }

// The scene name is read again each frame, so both buttons follow a scene change; SetActive is
// called only on a difference.
void ShopW::Update() {
    const bool inPlay = SceneLoading::GetCurrentSceneName() == kPlayScene;
    for (auto* h : {&closeBtn, &coinBtn})
        if (engine::GameObject* g = h->get(); g && g->activeSelf() != inPlay) g->SetActive(inPlay);
}

void ShopW::OnDestroy() { DestroyWidget(); }
