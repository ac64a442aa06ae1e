// In-level tips: the freeze while a tip shows, taps ignored for its first real second, the lock
// each tip owns (so closing one leaves any other scale as it was), the zone trigger that shows its
// tip once and waits out a pause, the triggers that make a tip and go, and the shipped overlays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/LevelTip2.h"
#include "gameplay/level/LoadTipTrigger.h"
#include "gameplay/level/Tip.h"
#include "gameplay/level/TipTrigger.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"

using namespace engine;

class TipTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        Screen::SetVirtualSize(1280, 720);
        InputSystem::Install();
        TweenSystem::Install();
        UISystem::Install();
        Renderer::Install(std::make_unique<NullRenderer>());
        PhysicsSystem::Install(Engine::Get());
    }
    void TearDown() override {
        TweenSystem::Get().Reset();
        Renderer::Uninstall();
        Time::set_timeScale(1);
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    // A tap as the program hands it on: to the input layer (the tips read the pointer going
    // down) and to the UI.
    static void TapAt(float x, float y) {
        InputSystem::InjectTap(x, y);
        ui::PointerInput::Tap(Vector2(x, y));
    }
    void Tap() {
        TapAt(640, 360);
        Frames(2);
    }
    static float Scale() { return Time::timeScale(); }
    static Tip* MakeTip(const std::string& name = "Tip") { return GameObject::Create(name)->AddComponent<Tip>(); }
    // A player's vehicle body (root and collider tagged) at `at`, gravity off.
    static GameObject* MakePlayer(const Vector3& at) {
        auto* go = GameObject::Create("Car");
        go->set_tag("Player");
        go->transform()->set_position(at);
        go->AddComponent<Rigidbody>()->set_useGravity(false);
        go->AddComponent<BoxCollider>()->set_size(Vector3(2, 1.5f, 4));
        return go;
    }
    static GameObject* MakeTrigger(const std::string& name, const Vector3& at) {
        auto* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(Vector3(6, 4, 6));
        return go;
    }
};

TEST_F(TipTest, ATapInTheFirstRealSecondIsIgnoredAndTheNextOneCloses) {
    Tip* tip = MakeTip();
    Handle<GameObject> held = tip->gameObject();
    Frames(1);
    EXPECT_EQ(Scale(), 0) << "the game stops while the tip shows";
    RunFor(0.5);
    Tap();
    EXPECT_TRUE(held) << "too early: the tip stays";
    EXPECT_EQ(Scale(), 0);
    RunFor(0.6);
    EXPECT_TRUE(tip->readOver);
    Tap();
    EXPECT_FALSE(held);
    Frames(1);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(TipTest, ClosingATipLeavesTheScaleOthersHold) {
    struct Case {
        const char* what;
        float requested;  // asked for before the tip opens (the win's slow motion, the pause)
        bool otherTipOpen;
        float after;
    };
    const std::vector<Case> cases = {
        {"the win's slow motion", 0.5f, false, 0.5f},
        {"the pause", 0, false, 0},
        {"another tip still open", 1, true, 0},
        {"nothing else", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Frames(1);
        TimeManager::set_scale(c.requested);
        Tip* other = c.otherTipOpen ? MakeTip("Other") : nullptr;
        Frames(1);
        Tip* tip = MakeTip();
        RunFor(1.1);
        tip->Close();
        Frames(2);
        EXPECT_FLOAT_EQ(Scale(), c.after);
        if (other) {
            other->Close();
            Frames(2);
            EXPECT_FLOAT_EQ(Scale(), 1) << "the last tip gone";
        }
    }
    // A tip destroyed from outside lets its lock go too.
    Tip* tip = MakeTip();
    Frames(1);
    Destroy(tip->gameObject());
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(TipTest, AZoneTipShowsOnceAndWaitsOutAPause) {
    auto* root = GameObject::Create("TipTrigger");
    auto* centre = GameObject::Create("Center");
    centre->transform()->SetParent(root->transform(), false);
    auto* zone = centre->AddComponent<ParkTriger>();
    auto* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(root->transform(), false);
    panel->SetActive(false);
    auto* trigger = root->AddComponent<TipTrigger>();
    trigger->tip = panel;
    trigger->areaTrigger = zone;
    Frames(1);
    zone->hitCount = 1;
    Frames(1);
    EXPECT_FALSE(trigger->DoOnce);
    // Paused before the delay has passed: the tip waits on game time.
    TimeManager::set_scale(0);
    RunFor(3);
    EXPECT_FALSE(panel->activeSelf());
    TimeManager::set_scale(1);
    RunFor(1.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->parent(), nullptr) << "shown at the top level";
    EXPECT_EQ(Scale(), 0);
    RunFor(1.1);
    Tap();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->parent(), root->transform()) << "back under the trigger";
    EXPECT_EQ(Scale(), 1);
    // Left and entered again: nothing more.
    zone->hitCount = 0;
    Frames(2);
    zone->hitCount = 1;
    RunFor(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(trigger->IsInvoking("ShowTip"));
}

TEST_F(TipTest, AZoneTipWithoutItsPanelLeavesTheGameRunning) {
    auto* root = GameObject::Create("TipTrigger");
    auto* zone = root->AddComponent<ParkTriger>();
    auto* trigger = root->AddComponent<TipTrigger>();
    trigger->areaTrigger = zone;
    Frames(1);
    EXPECT_EQ(log.CountContaining("TipTrigger has no tip"), 1);
    zone->hitCount = 1;
    RunFor(2);
    EXPECT_EQ(Scale(), 1);
    // Destroyed while its tip shows, a trigger lets its lock go.
    auto* panel = GameObject::Create("Panel");
    trigger->tip = panel;
    trigger->ShowTip();
    Frames(1);
    EXPECT_EQ(Scale(), 0);
    Destroy(root);
    Frames(2);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(TipTest, TheTipTriggersMakeTheirTipOnceAndGo) {
    // The fire button shown at once, the tip "Tip2" made, the trigger gone.
    auto* button = GameObject::Create("FireButton");
    button->transform()->set_localScale(Vector3(0, 0, 0));
    auto* tween = button->AddComponent<UITween>();
    tween->tweenType = UITween::UITweenType::uiScale;
    tween->tweenName = LevelTip2::kFireButtonTween;
    tween->showTargetScale = Vector3(1, 1, 1);
    Handle<GameObject> levelTip = MakeTrigger("LevelTip2", Vector3(0, 1, 0));
    levelTip->AddComponent<LevelTip2>();
    Handle<GameObject> loadTip = MakeTrigger("LoadTipTrigger", Vector3(30, 1, 0));
    loadTip->AddComponent<LoadTipTrigger>()->tip = Resources::Load<Template>("Tip4");
    Handle<GameObject> broken = MakeTrigger("Broken", Vector3(60, 1, 0));
    broken->AddComponent<LevelTip2>()->Tip = "NoSuchTip";
    Frames(2);
    GameObject* car = MakePlayer(Vector3(0, 1, 0));
    Frames(3);
    EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(levelTip);
    EXPECT_EQ(FindObjectsOfType<Tip>().size(), 1u);
    EXPECT_TRUE(GameObject::Find("Tip2(Clone)"));
    // The tip stops the game (and the physics with it): put it away before driving on.
    for (Tip* t : FindObjectsOfType<Tip>()) DestroyImmediate(t->gameObject());
    Frames(2);
    car->transform()->set_position(Vector3(30, 1, 0));
    Frames(3);
    EXPECT_FALSE(loadTip);
    EXPECT_TRUE(GameObject::Find("Tip4(Clone)"));
    EXPECT_EQ(FindObjectsOfType<Tip>().size(), 1u);
    // A template that is missing: an error naming it, no tip, the game not frozen by it.
    for (Tip* t : FindObjectsOfType<Tip>()) DestroyImmediate(t->gameObject());
    Frames(2);
    car->transform()->set_position(Vector3(60, 1, 0));
    Frames(3);
    EXPECT_EQ(log.CountContaining("no tip template \"NoSuchTip\""), 1);
    EXPECT_FALSE(broken);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(TipTest, TheShippedTipsCloseThroughTipAndCoverTheScreen) {
    for (const char* path : {"Tip2", "Tip4", "Tip1_FreeMode", "Tip2_FreeMode"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        // A button under the whole screen that must not hear the taps meant for the tip.
        RectTransform* below = RectTransform::Create("Below");
        below->gameObject()->AddComponent<Canvas>();
        RectTransform* rect = RectTransform::Create("Area", below);
        rect->SetLayoutValues(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
        GameObject* area = rect->gameObject();
        area->AddComponent<Image>();
        auto* button = area->AddComponent<Button>();
        int clicks = 0;
        button->onClick().AddListener(area, [&clicks] { ++clicks; });
        Frames(1);
        Tap();
        ASSERT_EQ(clicks, 1) << "the button below answers while nothing covers it";
        auto t = Resources::Load<Template>(path);
        ASSERT_TRUE(t);
        GameObject* shown = Instantiate(t);
        Handle<GameObject> held = shown;
        ASSERT_TRUE(shown->GetComponent<Tip>()) << "closes through Tip";
        Frames(1);
        EXPECT_EQ(Scale(), 0);
        // Taps all over the screen in its first second: none reaches the button, none closes it.
        for (int x : {40, 640, 1240})
            for (int y : {40, 360, 680}) {
                TapAt(static_cast<float>(x), static_cast<float>(y));
                Frames(1);
            }
        EXPECT_EQ(clicks, 1) << "the overlay covers the whole screen";
        EXPECT_TRUE(held);
        RunFor(1.1);
        Tap();
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(held) << "the first tap after the wait closed it";
        Frames(1);
        EXPECT_EQ(Scale(), 1);
    }
}
