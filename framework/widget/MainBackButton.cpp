/*
 * Carries out one back step, taken from the first source that has something to close or go to, and
 * scales the button to match. A click passes the time gate in OnBackClick and reaches the static
 * OnBackAction, which needs no button instance. NeedBackButton asks the same questions in the same
 * order without acting, so a new source must be added to both. The levelMapPanel hooks are shared
 * by both and by the back key.
 */
#include "framework/widget/MainBackButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/CheckExitGame.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/widget/WidgetManager.h"
#include "framework/widget/WidgetPopAndCacheButton.h"

PR_REGISTER(MainBackButton) {
    type.Field("backButton", &MainBackButton::backButton);
    type.Field("backSceneName", &MainBackButton::backSceneName);
    type.Field("clickMinInterval", &MainBackButton::clickMinInterval);
    type.Field("lastClickTime", &MainBackButton::lastClickTime);
    type.Field("checkifNeedItem", &MainBackButton::checkifNeedItem);
    type.Field("conflitItems", &MainBackButton::conflitItems);
    type.Method("OnBackClick", &MainBackButton::OnBackClick);
}

using Orvix::Widget::WidgetManager;

void MainBackButton::Start() {
    if (engine::Button* b = backButton.get()) {
        // Kept apart from backButton, so OnDestroy takes the listener off the button it was added
        // to, even if backButton has been reassigned since.
        listenedButton_ = b;
        listenerId_ = b->onClick().AddListener(this, &MainBackButton::OnBackClick);
    }
}

void MainBackButton::OnDestroy() {
    if (engine::Button* b = listenedButton_.get()) b->onClick().RemoveListener(listenerId_);
}

void MainBackButton::Reset() { backButton = GetComponent<engine::Button>(); }

void MainBackButton::OnBackClick() {
    const float t = engine::Time::realtimeSinceStartup();
    // With an interval of 1 and the last accepted click at 10.0, a click at 10.4 is dropped and
    // one at 11.0 passes. A dropped click leaves lastClickTime alone, so it does not lengthen the
    // wait.
    if (clickMinInterval > t - lastClickTime) {
        engine::Log::Error("Ignore Double Click", this);
        return;
    }
    lastClickTime = t;
    OnBackAction(this, backSceneName);
}

// The first test keeps an empty std::function from being called, which would throw.
bool MainBackButton::LevelMapPanelShown() { return levelMapPanel.isShow && levelMapPanel.isShow(); }

bool MainBackButton::HideLevelMapPanel() {
    if (!LevelMapPanelShown()) return false;
    if (levelMapPanel.Hide) levelMapPanel.Hide();
    return true;
}

namespace {
// The exit check lives below the widget stack; the stack hands it the map's close.
const bool kBackKeyHooked = [] {
    CheckExitGame::backKeyFirst = &MainBackButton::HideLevelMapPanel;
    return true;
}();
}  // namespace

bool MainBackButton::OnBackAction(engine::Component* aSender, const std::string& backSceneName) {
    // Popping a screen may destroy the sender; the handle then yields null instead of a dangling
    // pointer.
    engine::Handle<engine::Component> sender(aSender);
    WidgetManager* manager = WidgetManager::Instance();
    bool done = true;
    if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) {
        WidgetPopAndCacheButton::PushCacheWidgets();
    } else if (manager && manager->nowStackSize() > 0) {
        manager->Pop(true);
    } else if (LevelMapPanelShown()) {
        if (levelMapPanel.Hide) levelMapPanel.Hide();
    } else if (backSceneName.empty()) {
        done = false;
    } else {
        ChangeScene::StartChange(backSceneName, 2);
    }
    NotificationCenter::DefaultCenter()->PostNotification(sender.get(), "SetAllUnchoosed");
    return done;
}

bool MainBackButton::NeedBackButton(const std::string& backSceneName) {
    WidgetManager* manager = WidgetManager::Instance();
    // Null entries are cleared first, so they do not count in nowStackSize.
    if (manager) manager->ClearNullItems();
    if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) return true;
    if (manager && manager->nowStackSize() > 0) return true;
    if (LevelMapPanelShown()) return true;
    return !backSceneName.empty();
}

void MainBackButton::Update() {
    if (!checkifNeedItem) return;
    const bool need = NeedBackButton(backSceneName);
    engine::Transform* shown = backButton ? backButton->transform() : transform();
    const float s = need ? 1.0f : 0.0f;
    // Scaling to 0 leaves the object active, so Update keeps running and can bring the button
    // back.
    shown->set_localScale(engine::Vector3(s, s, s));
    for (auto& h : conflitItems)
        if (engine::GameObject* item = h.get()) item->SetActive(!need);
}
