#pragma once
// UI kit tests: a headless engine on a virtual clock of 0.125 s per frame (exact in binary, so
// times add up without drift) with the tween and UI passes installed on a 1280x720 screen.
// The first frame has no delta, so SetUp runs it before anything is timed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/TimeManager.h"
#include "tests/support/EngineTest.h"

namespace uikittest {

constexpr double kStep = 0.125;

class UikitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::Get().virtualClock()->set_step(kStep);
        engine::Screen::SetVirtualSize(1280, 720);
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        Frames(1);
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
    }

    // Frames covering `seconds` of virtual time.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

    // Stops game time through the arbiter, as a pause screen does.
    void Freeze() {
        freezer = engine::GameObject::Create("Freezer");
        TimeManager::FreezeTime(freezer);
        Frames(1);
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        engine::RectTransform* rt = engine::RectTransform::Create(name);
        return rt->gameObject()->AddComponent<engine::Canvas>();
    }
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 anchoredPosition, engine::Vector2 size,
                                           engine::Vector2 anchor = engine::Vector2(0.5f, 0.5f)) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetLayoutValues(anchor, anchor, size, anchoredPosition);
        return rt;
    }
    // An inactive UI object: components added to it wait with Awake until it is activated, so
    // tests can set fields first, as a template does.
    static engine::GameObject* MakeInactive(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 size = engine::Vector2(100, 100)) {
        engine::RectTransform* rt = MakeRect(name, parent, {0, 0}, size);
        rt->gameObject()->SetActive(false);
        return rt->gameObject();
    }

    engine::GameObject* freezer = nullptr;
};

}  // namespace uikittest
