#pragma once
// The car panel "MobileCarControl" driven like a player's fingers on a 1280x720 screen: each
// touch goes both to the input layer (controls that read screen areas) and to the UI (controls
// pressed through pointer events), as the program's input bridge does. Preferences live in
// memory unless a test opens a profile.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector2.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UISystem.h"
#include "gameplay/vehicles/CarControlUI.h"
#include "tests/support/EngineTest.h"

namespace carinput {

// Centres of the panel's controls in screen pixels (see assets/MobileCarControl.json).
inline const engine::Vector2 kLeftArrow(115, 115);
inline const engine::Vector2 kRightArrow(295, 115);
inline const engine::Vector2 kGas(1184, 128);
inline const engine::Vector2 kBrake(1028, 112);
inline const engine::Vector2 kHandbrake(870, 100);
inline const engine::Vector2 kDriveReverse(1184, 272);
inline const engine::Vector2 kStickArea(200, 200);
inline const engine::Vector2 kEmptySky(640, 600);

class CarInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Screen::SetVirtualSize(1280, 720);
        InstallSystems();
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    void InstallSystems() {
        engine::InputSystem::Install();
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        engine::InputSystem::SetAcceleration(engine::Vector3(0, 0, -1));
        Frames(1);  // the first frame of a clock has no time
    }
    // A clean engine, as after a restart of the program.
    void Restart() {
        engine::TweenSystem::Get().Reset();
        engine::Engine::Get().ResetForTests();
        InstallSystems();
    }

    engine::GameObject* LoadPanel() {
        auto t = engine::Resources::Load<engine::Template>("MobileCarControl");
        if (!t) return nullptr;
        panel_ = engine::Instantiate(t);
        return panel_;
    }
    CarControlUI* Switcher() const { return panel_ ? panel_->GetComponent<CarControlUI>() : nullptr; }
    engine::GameObject* Layout(int i) const {
        return panel_ ? panel_->transform()->Find("Ctrl" + std::to_string(i + 1))->gameObject() : nullptr;
    }
    // Which of the three layouts are active, as "100", "010", ...
    std::string ActiveLayouts() const {
        std::string s;
        for (int i = 0; i < 3; ++i) s += Layout(i)->activeSelf() ? '1' : '0';
        return s;
    }

    static void Touch(int finger, engine::TouchPhase phase, const engine::Vector2& at) {
        engine::InputSystem::InjectTouch(finger, phase, at.x, at.y);
        engine::ui::PointerInput::Touch(finger, at, static_cast<engine::ui::TouchPhase>(static_cast<int>(phase)));
    }
    void Down(int finger, const engine::Vector2& at) { Touch(finger, engine::TouchPhase::Began, at), Frames(1); }
    void Move(int finger, const engine::Vector2& at) { Touch(finger, engine::TouchPhase::Moved, at), Frames(1); }
    void Up(int finger, const engine::Vector2& at) { Touch(finger, engine::TouchPhase::Ended, at), Frames(1); }
    void Seconds(double s) { RunFor(s); }

    static float Axis(const std::string& name) { return engine::VirtualJoystick::GetAxis(name); }

    engine::GameObject* panel_ = nullptr;
};

}  // namespace carinput
