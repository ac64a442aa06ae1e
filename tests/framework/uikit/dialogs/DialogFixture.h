#pragma once
// Dialog tests: a headless engine with the tween, UI and input passes on a 1280x720 screen, the
// source and generated asset roots, an empty memory-only preference store, and a target object
// that records the replies it is sent by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/SDKManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempAssetRoot.h"

// Answers of the dialogs, as a garage cell or the title screen would receive them.
class ReplyRecorder : public engine::MonoBehaviour {
    PR_TYPE(ReplyRecorder, engine::MonoBehaviour)
public:
    std::vector<std::string> calls;
    void BuyYes() { calls.push_back("BuyYes"); }
    void NoThanks() { calls.push_back("NoThanks"); }
    void WatchBuyOk() { calls.push_back("WatchBuyOk"); }
};

class DialogTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        engine::Screen::SetVirtualSize(1280, 720);
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        engine::InputSystem::Install();
        Frames(1);
    }
    void TearDown() override {
        SDKManager::RegisterHubType(nullptr);
        engine::TweenSystem::Get().Reset();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
        testsupport::ResetPrefs();
    }

    ReplyRecorder* MakeTarget(const std::string& name = "PaintCell") {
        return engine::GameObject::Create(name)->AddComponent<ReplyRecorder>();
    }
    static void Press(engine::GameObject* buttonObject) {
        ASSERT_NE(buttonObject, nullptr);
        auto* b = buttonObject->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << buttonObject->name();
        b->Press();
    }
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::AllLiveGameObjects())
            if (go->name() == name && !go->IsDestroyRequested()) ++n;
        return n;
    }
    // Live components of a type, inactive objects included, leaving out those being destroyed.
    template <class T>
    static int CountLive() {
        int n = 0;
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (!c->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }
    // A temporary asset root in front of the build's.
    void AddAsset(const std::string& path, const std::string& text) {
        assets_.Write(path, text);
        assets_.PutFirst();
    }
    // Only the temporary root: the game's templates are missing.
    void UseOnlyTemporaryAssets() { assets_.UseAlone(); }
    void TapKey(engine::KeyCode key) {
        engine::InputSystem::InjectKey(key, true);
        Frames(1);
        engine::InputSystem::InjectKey(key, false);
        Frames(1);
    }

    testsupport::TempAssetRoot assets_{"dialog-assets"};
};
