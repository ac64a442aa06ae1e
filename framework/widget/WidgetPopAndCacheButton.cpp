/*
 * Toggles the scene's widget stack between live screens and a static list of push records. A press
 * while the list is empty pops the stack from the top down and records each screen; a press while
 * it holds records pushes them back. Both directions go through the scene's WidgetManager, and all
 * buttons of this type share the one list.
 */
#include "framework/widget/WidgetPopAndCacheButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/widget/Widget.h"
#include "framework/widget/WidgetManager.h"

PR_REGISTER(WidgetPopAndCacheButton) {
    type.Field("button", &WidgetPopAndCacheButton::button);
    type.Method("OnButtonClick", &WidgetPopAndCacheButton::OnButtonClick);
}

using Orvix::Widget::Widget;
using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetPushData;

void WidgetPopAndCacheButton::Start() {
    if (engine::Button* b = button.get()) b->onClick().AddListener(this, &WidgetPopAndCacheButton::OnButtonClick);
}

void WidgetPopAndCacheButton::Reset() { button = GetComponent<engine::Button>(); }

void WidgetPopAndCacheButton::OnButtonClick() {
    if (!cacheWidgets.empty()) CheckPushCacheWidgets(true);
    else CacheWidgets();
}

void WidgetPopAndCacheButton::CacheWidgets() {
    if (!cacheWidgets.empty())
        engine::Log::Error("Already Cache widgets before, Please push it before cache widgets again");
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) return;
    // Dead entries are dropped before the loop and again after each pop, so the size counts live
    // widgets and the top can be dereferenced.
    manager->ClearNullItems();
    while (manager->nowStackSize() > 0) {
        const int before = manager->nowStackSize();
        Widget* top = manager->GetTopWidget();
        Widget* below = manager->GetWidget(1);
        WidgetPushData record(top->m_id, {.isPlayHideTween = false, .lastActive = true});
        // Read before the pop can change it. The flag belongs to the screen below, because a push
        // applies lastInteractive to the top it covers.
        if (below)
            if (engine::CanvasGroup* group = below->CanvasGroup()) record.lastInteractive = group->interactable();
        record.firstChild = top->transform()->GetSiblingIndex() == 0;
        // Tops come off first, so inserting at the front leaves the list bottom first: C over B
        // over A is stored as A, B, C.
        cacheWidgets.insert(cacheWidgets.begin(), record);
        manager->Pop(false);
        manager->ClearNullItems();
        if (manager->nowStackSize() >= before) break;  // a handler pushed back what we popped
    }
}

bool WidgetPopAndCacheButton::CheckPushCacheWidgets(bool pushCache) {
    WidgetManager* manager = WidgetManager::Instance();
    // Without a stack in this scene there is nothing to restore onto; the cache waits for one.
    const bool waiting = !cacheWidgets.empty() && manager && manager->nowStackSize() == 0;
    if (pushCache) PushCacheWidgets();
    return waiting;
}

void WidgetPopAndCacheButton::PushCacheWidgets() {
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) {
        if (!cacheWidgets.empty())
            engine::Log::Error("No WidgetManager in this scene to restore " + std::to_string(cacheWidgets.size()) +
                               " cached widgets; they stay cached");
        return;
    }
    // The shared list is emptied before the push, so a handler that runs during it finds no
    // waiting cache and cannot restore the same records twice.
    auto records = std::move(cacheWidgets);
    cacheWidgets.clear();
    manager->PushWidgets(records);
}
