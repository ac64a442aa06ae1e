#pragma once
// The shop's screen on the widget stack. While it shows, the coin counter's add button (the
// tween "CoinAdder") is away; its close and coin buttons exist only inside the play scene,
// where the garage's top bar is not there to close it.
#include "engine/core/GameObject.h"
#include "framework/widget/Widget.h"

class ShopW : public Orvix::Widget::Widget {
    PR_TYPE(ShopW, Orvix::Widget::Widget)
public:
    static constexpr const char* kPlayScene = "ingame";

    engine::Handle<engine::GameObject> closeBtn, coinBtn;

    void OnShopShow();
    void OnShopHide();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
