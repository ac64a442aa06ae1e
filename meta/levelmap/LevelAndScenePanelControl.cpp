/*
 * Start publishes this panel as the current instance and gives MainBackButton two callbacks, one
 * telling whether the map is open and one closing it. Show and Hide set the flag which the first
 * callback reads, then run the tweens or write the scale directly. OnDestroy withdraws both
 * registrations.
 */
#include "meta/levelmap/LevelAndScenePanelControl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/widget/MainBackButton.h"

PR_REGISTER(LevelAndScenePanelControl) {
    type.Field("uitween", &LevelAndScenePanelControl::uitween);
    type.Method("Show", &LevelAndScenePanelControl::Show);
    type.Method("Hide", &LevelAndScenePanelControl::Hide);
}

void LevelAndScenePanelControl::Start() {
    _instance = this;
    isShow = false;
    // The callbacks sit in a static and can outlive the panel, so they capture a handle and test
    // it instead of a bare this.
    engine::Handle<LevelAndScenePanelControl> self(this);
    MainBackButton::levelMapPanel = {[self] { return self.get() && self->isShow; },
                                     [self] {
                                         if (self.get()) self->Hide();
                                     }};
}

void LevelAndScenePanelControl::OnDestroy() {
    // If another panel has run Start since, the instance and hooks belong to it and must stay.
    if (_instance.get() != this) return;
    _instance = nullptr;
    MainBackButton::levelMapPanel = {};
}

void LevelAndScenePanelControl::Show() {
    isShow = true;
    engine::Log::Info("Level map shown");
    if (uitween.empty()) {
        transform()->set_localScale(engine::Vector3(1, 1, 1));
        return;
    }
    for (auto& t : uitween)
        if (t.get()) t->Show();
}

void LevelAndScenePanelControl::Hide() {
    isShow = false;
    engine::Log::Info("Level map hidden");
    if (uitween.empty()) {
        transform()->set_localScale(engine::Vector3(0, 0, 0));
        return;
    }
    for (auto& t : uitween)
        if (t.get()) t->Hide();
}
