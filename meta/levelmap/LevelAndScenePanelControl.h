#pragma once
// Shows and hides the level map panel (by its widget tweens, or by scale without any) and lends
// the back button its hooks while it lives, so the back key closes the map first.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/widget/OrvixUITween.h"

class LevelAndScenePanelControl : public engine::MonoBehaviour {
    PR_TYPE(LevelAndScenePanelControl, engine::MonoBehaviour)
public:
    bool isShow = false;
    std::vector<engine::Handle<Orvix::Widget::UITween>> uitween;

    static LevelAndScenePanelControl* instance() { return _instance.get(); }

    void Show();
    void Hide();

    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LevelAndScenePanelControl> _instance;
};
