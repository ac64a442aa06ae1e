#pragma once
// Pops the whole widget stack into records, and pushes them back on the next press. The cache
// is one list for the whole program: it survives scene changes, and a cache restored in another
// scene is pushed onto that scene's stack.
//
//   WidgetPopAndCacheButton::CacheWidgets();       // stack -> records (bottom first), stack empty
//   WidgetPopAndCacheButton::PushCacheWidgets();   // records -> stack, cache empty
//
// Restored screens come back bottom first, each kept under the next, with the interactable
// flags and front-or-back placement they had. The tab of a composite is not recorded.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/widget/WidgetPushData.h"

namespace engine {
class Button;
}

class WidgetPopAndCacheButton : public engine::MonoBehaviour {
    PR_TYPE(WidgetPopAndCacheButton, engine::MonoBehaviour)
public:
    static inline std::vector<Orvix::Widget::WidgetPushData> cacheWidgets;

    engine::Handle<engine::Button> button;

    void OnButtonClick();
    static void CacheWidgets();
    // Whether a cache waits to be restored (it holds records and the scene's stack is empty); with
    // `pushCache` the cache is then restored whatever the answer.
    static bool CheckPushCacheWidgets(bool pushCache);
    // Without a manager in the scene the cache is kept for later (one error line).
    static void PushCacheWidgets();
    static int cacheWidgetCount() { return static_cast<int>(cacheWidgets.size()); }

    // Authoring aid: the button on this object.
    void Reset();

    void Start() override;
};
