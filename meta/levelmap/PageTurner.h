#pragma once
// The left and right page buttons of a pager; each shows only while there is a page its way.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "meta/levelmap/PageSelect.h"

class PageTurner : public engine::MonoBehaviour {
    PR_TYPE(PageTurner, engine::MonoBehaviour)
public:
    engine::Handle<PageSelect> pages;
    engine::Handle<engine::Button> RightButton, LeftButton;

    void OnRight();
    void OnLeft();

    void Start() override;
    void Update() override;
};
