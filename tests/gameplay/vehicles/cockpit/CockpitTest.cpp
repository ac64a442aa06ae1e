// The cockpit on a small car with the real panel: indicators and their tick, the brake squeal,
// the gear letter, the lamps, headlights, wipers, needles, texts, the steering wheel, the radio
// and the knock that shakes the follow camera.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/CarControlUI.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/gameplay/vehicles/cockpit/CockpitFixture.h"
#include "tests/support/SoundGroupLog.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace cockpit;

namespace {

// The local z angle as -180..180.
float ZAngle(const Transform* t) { return Mathf::DeltaAngle(0, t->localEulerAngles().z); }

// The cockpit row of the panel, in screen pixels (see assets/MobileCarControl.json).
const Vector2 kFlashLeft(578, 198), kHazard(638, 198), kFlashRight(698, 198), kHeadlight(758, 198),
    kWiper(818, 198), kEngine(878, 198);

}  // namespace

// Modes are 1 left, 2 right, 3 hazard and 0 off. A press selects its own mode whatever was on
// before, and only a repeat of the active one goes to 0. "HLR" thus runs 3, 1, 2, and "RRL" runs
// 2, 0, 1.
TEST_F(CockpitTest, IndicatorButtonsSwitchModesAtOnceAndTheSameButtonSwitchesOff) {
    struct Case {
        const char* presses;  // L left, R right, H hazard
        int mode;
    };
    const Case cases[] = {{"L", 1}, {"R", 2}, {"H", 3}, {"LR", 2}, {"RR", 0}, {"LL", 0},
                          {"HH", 0}, {"LH", 3}, {"HLR", 2}, {"RRL", 1}};
    for (const Case& k : cases) {
        MakeCar();
        for (const char* p = k.presses; *p; ++p) {
            if (*p == 'L') c->LeftFlash();
            if (*p == 'R') c->RightFlash();
            if (*p == 'H') c->TwoFlash();
            Frames(1);
        }
        EXPECT_EQ(c->backFlashType, k.mode) << k.presses;
        // 0.1 s falls inside the first lit half second of the blink, so a lamp of the selected
        // mode must be on and the other one dark. A longer wait could land in the dark half and
        // fail for a correct mode.
        Seconds(0.1);
        const bool left = k.mode == 1 || k.mode == 3, right = k.mode == 2 || k.mode == 3;
        EXPECT_EQ(Active(c->leftBackLight), left) << k.presses;
        EXPECT_EQ(Active(c->rightBackLight), right) << k.presses;
        // Each case needs a new car, because the mode carries over from press to press and the
        // table expects every string to start from 0.
        DestroyImmediate(car);
        Frames(1);
    }
}

TEST_F(CockpitTest, HazardBlinksBothLampsAndTellTalesEveryHalfSecond) {
    MakeCar();
    c->TwoFlash();
    const Color green(0, 1, 0, 1), white(1, 1, 1, 1);
    // This small offset puts the samples at 0.05, 0.55, 1.05 and 1.55 s, well away from the
    // switches at each half second, so a frame more or less does not change the result.
    Seconds(0.05);
    for (int blink = 0; blink < 4; ++blink) {
        const bool on = blink % 2 == 0;
        EXPECT_EQ(Active(c->leftBackLight), on) << blink;
        EXPECT_EQ(Active(c->rightBackLight), on) << blink;
        EXPECT_EQ(c->leftFlashUiLight->color(), on ? green : white) << blink;
        EXPECT_EQ(c->rightFlashUiLight->color(), on ? green : white) << blink;
        EXPECT_EQ(c->backLightIsOn, on);
        Seconds(0.5);
    }
    // Off again: lamps dark, tell-tales white.
    c->TwoFlash();
    // The switch-off comes about 2.05 s after the start, so this wait ends near 3.25 s. The old
    // rhythm would be in its lit half there (3.0 to 3.5), which means a blink that carried on
    // would be caught.
    Seconds(1.2);
    EXPECT_FALSE(Active(c->leftBackLight));
    EXPECT_EQ(c->leftFlashUiLight->color(), white);
    EXPECT_EQ(c->backFlashType, 0);
}

TEST_F(CockpitTest, TheTickIsSilentButNeverStoppedWhileTheIndicatorIsOff) {
    MakeCar();
    Frames(1);
    AudioSource* tick = c->flashAudio.get();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->gameObject()->name(), "flashSound");
    // The source loops and keeps playing throughout; volume alone makes the tick heard or silent.
    // The presses below give modes 0, 1, 0, 2, 0 and therefore volumes 0, 1, 0, 1, 0.
    EXPECT_TRUE(tick->loop);
    // Nothing, left, left again (off), right, right again (off).
    for (const char* press : {"", "L", "L", "R", "R"}) {
        const std::string p = press;
        if (p == "L") c->LeftFlash();
        if (p == "R") c->RightFlash();
        Seconds(0.3);
        EXPECT_TRUE(tick->isPlaying()) << p;
        EXPECT_EQ(tick->volume, c->backFlashType != 0 ? 1.0f : 0.0f) << p << " mode " << c->backFlashType;
    }
    EXPECT_EQ(c->backFlashType, 0);
}

TEST_F(CockpitTest, SquealPlaysOncePerStopAndRearmsOnlyAboveTwo) {
    // Heading matters not: the car faces 45 degrees between the world's axes.
    MakeCar();
    // At 45 degrees the speed splits evenly over world x and z, so the -2.5 step below shows only
    // about 1.77 on either axis. Code that read one world axis instead of the speed along the car
    // would stay under 2 and fail to re-arm.
    car->transform()->set_eulerAngles(Vector3(0, 45, 0));
    const Vector3 ahead = car->transform()->forward();
    AudioSource* squeal = c->breakAudio.get();
    ASSERT_NE(squeal, nullptr);
    EXPECT_FALSE(squeal->isPlaying());
    EXPECT_FALSE(squeal->loop);
    struct Step {
        float speed;    // forward, along the car
        float brake;    // "Jump"
        bool plays;     // the squeal starts in this step
        const char* why;
    };
    // The steps share one car and depend on their order. Speed 3 arms the squeal, and stopping at
    // 0.5 with the brake held uses that up, so later stops are silent until the speed passes 2 in
    // either direction. Rolling at 1.8 is not enough; reversing at 2.5 is.
    const Step steps[] = {
        {0, 1, false, "not armed before the car has moved"},
        {3, 0, false, "moving arms it"},
        {3, 1, false, "braking while still fast"},
        {0.5f, 1, true, "stopped under 1 with the brake held"},
        {0, 1, false, "standing on the brake: once per stop"},
        {0, 0, false, "brake released"},
        {0, 1, false, "braking again at a stand"},
        {1.8f, 0, false, "rolling at 1.8 does not re-arm"},
        {0, 1, false, "so the next stop is silent"},
        {-2.5f, 0, false, "reversing at 2.5 re-arms"},
        {0, 1, true, "the next stop squeals"},
        {0.3f, 0.4f, false, "a light brake does not count"},
    };
    for (const Step& s : steps) {
        body->set_velocity(ahead * s.speed);
        SetAxis("Jump", s.brake);
        // The check comes one frame after the inputs change. Since the wait at the end of each
        // step outlasts the clip, a playing source here means that the squeal started in this very
        // step.
        Frames(1);
        EXPECT_EQ(squeal->isPlaying(), s.plays) << s.why;
        Seconds(0.6);  // the clip has ended
    }
}

TEST_F(CockpitTest, GearLetterAndReverseLampFollowTheSignOfThePedal) {
    struct Case {
        float multiplier;
        const char* letter;
    };
    // 0 is the fuel gate's empty tank, not reverse.
    const Case cases[] = {{1, "D"}, {-1, "R"}, {0, "D"}, {0.5f, "D"}, {-0.5f, "R"}};
    // One car serves all cases, so the letter and the lamp also have to switch back, as from "R"
    // at -1 to "D" at 0. The size of the multiplier does not matter: -0.5 is reverse just like -1.
    MakeCar();
    ASSERT_NE(c->ui.get(), nullptr);
    for (const Case& k : cases) {
        c->ui->carRunDir->AxisMultiplier = k.multiplier;
        Frames(1);
        EXPECT_EQ(c->dirText->text(), k.letter) << k.multiplier;
        EXPECT_EQ(c->ui->dirText->text(), k.letter) << k.multiplier;
        EXPECT_EQ(Active(c->backRunLight), std::string(k.letter) == "R") << k.multiplier;
    }
}

TEST_F(CockpitTest, ACarWithoutIndicatorOrReverseLampsStillBlinksItsTellTalesAndShowsTheGear) {
    // With these options the car has no lamps to switch, so the blink and the gear display must do
    // their work without them. The tell-tale is sampled at 0.05 s in the lit half and at 0.55 s in
    // the dark half.
    MakeCar({.indicatorLamps = false, .reverseLamp = false});
    c->LeftFlash();
    Seconds(0.05);
    EXPECT_EQ(c->leftFlashUiLight->color(), Color(0, 1, 0, 1));
    Seconds(0.5);
    EXPECT_EQ(c->leftFlashUiLight->color(), Color(1, 1, 1, 1));
    c->ui->carRunDir->AxisMultiplier = -1;
    Frames(1);
    EXPECT_EQ(c->dirText->text(), "R");
    c->ui->carRunDir->AxisMultiplier = 1;
    Frames(1);
    EXPECT_EQ(c->dirText->text(), "D");
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(log.CountContaining("rror"), 0);
}

TEST_F(CockpitTest, LampsStartDarkAndTheBrakeLampShowsAtFullBrake) {
    MakeCar();
    for (auto* lamp : {&c->leftBackLight, &c->rightBackLight, &c->backRunLight, &c->breakLight})
        EXPECT_FALSE(Active(*lamp));
    // Half brake leaves the lamp dark, so it does not simply follow any pressure on the pedal. The
    // closing 1.0 checks that it lights again after having gone out.
    for (float brake : {1.0f, 0.5f, 0.0f, 1.0f}) {
        SetAxis("Jump", brake);
        Frames(1);
        EXPECT_EQ(Active(c->breakLight), brake == 1.0f) << brake;
    }
}

TEST_F(CockpitTest, HeadlightsStepOffLowHighOffWithTheirTellTales) {
    MakeCar();
    // A headlight tell-tale that is off is transparent (alpha 0), unlike the indicators'
    // tell-tales, which turn opaque white. The one for "no light" is white only while both beams
    // are off.
    const Color green(0, 1, 0, 1), white(1, 1, 1, 1), clear(1, 1, 1, 0);
    struct State {
        bool low, high;
        Color lowUi, highUi, noneUi;
    };
    const State states[] = {
        {false, false, clear, clear, white},  // as made
        {true, false, green, clear, clear},
        {false, true, clear, green, clear},
        {false, false, clear, clear, white},
        {true, false, green, clear, clear},
    };
    for (int i = 0; i < 5; ++i) {
        // No frame runs between the press and the checks, so OnCarLight itself must update the
        // state, the lamps, the tell-tales and the panel button. The state counts 0, 1, 2 and
        // wraps, so the third press gives 0 again.
        if (i > 0) c->OnCarLight();
        const State& s = states[i];
        EXPECT_EQ(c->carLightState, i % 3);
        if (i > 0) {
            EXPECT_EQ(Active(c->nearLight), s.low) << i;
            EXPECT_EQ(Active(c->farLight), s.high) << i;
            EXPECT_EQ(c->ui->carLightButton.at(0)->stateId, i % 3);
        }
        EXPECT_EQ(c->nearUiLight->color(), s.lowUi) << i;
        EXPECT_EQ(c->farUiLight->color(), s.highUi) << i;
        EXPECT_EQ(c->noLightUi->color(), s.noneUi) << i;
    }
}

TEST_F(CockpitTest, WipersSwingTo84AndBackUntilSwitchedOffThenRest) {
    MakeCar();
    Transform* arm = c->swperLeft.get();
    c->OnSwper();
    EXPECT_TRUE(c->swperOn);
    // 84 degrees in 0.5 s is 168 degrees per second, and a full swing out and back takes 1 s. A
    // quarter second into the second swing the arm is therefore at 42.
    Seconds(0.5);
    EXPECT_NEAR(ZAngle(arm), 84, 3);
    Seconds(0.5);
    EXPECT_NEAR(ZAngle(arm), 0, 3);
    Seconds(0.25);
    EXPECT_NEAR(ZAngle(arm), 42, 4);
    EXPECT_NEAR(ZAngle(c->swperRight.get()), 42, 4);
    c->OnSwper();
    EXPECT_FALSE(c->swperOn);
    // The arm was at 42 on its way out. Finishing that stroke and returning at the same pace would
    // take 0.25 + 0.5 = 0.75 s, so being at rest after 0.6 s means that switching off cuts the
    // swing short.
    Seconds(0.6);
    EXPECT_NEAR(ZAngle(arm), 0, 0.01);
    Seconds(1);
    EXPECT_NEAR(ZAngle(arm), 0, 0.01) << "no swing carries on";
}

TEST_F(CockpitTest, TemperatureNeedleReturnsFromMinus40InFortySecondsBelowSpeed10) {
    MakeCar();
    for (Transform* needle : {c->insideWaterArrow.get(), c->ui->waterArrow.get()})
        needle->set_localEulerAngles(Vector3(0, 0, -40));
    controller->speed = 9.9f;
    // The needle moves 1 degree per second: from -40 it has reached -0.5 after 39.5 s. The next
    // 0.6 s would carry it to +0.1, so the check that follows also proves that it stops at 0.
    Seconds(39.5);
    EXPECT_NEAR(ZAngle(c->insideWaterArrow.get()), -0.5f, 0.1f);
    EXPECT_NEAR(ZAngle(c->ui->waterArrow.get()), -0.5f, 0.1f);
    Seconds(0.6);
    EXPECT_NEAR(ZAngle(c->insideWaterArrow.get()), 0, 1e-3);
    // Exactly 10 no longer counts as slow, so the needle now falls at the same rate and stands at
    // -5 after 5 s.
    controller->speed = 10;
    Seconds(5);
    EXPECT_NEAR(ZAngle(c->insideWaterArrow.get()), -5, 0.1f);
}

TEST_F(CockpitTest, NeedlesAndSpeedTextsFollowRevolutionsAndSpeed) {
    MakeCar();
    struct Case {
        float speed, rpm;
        const char* panelText;
        const char* cabinText;
    };
    // The texts show the speed times 1.5 with the fraction cut off, not rounded: 99.9 gives 149.85
    // and reads 149.
    const Case cases[] = {{0, 800, "0KM/H", "0km/h"}, {50, 3000, "75KM/H", "75km/h"}, {99.9f, 6000, "149KM/H", "149km/h"}};
    for (const Case& k : cases) {
        controller->speed = k.speed;
        controller->engineRPM = k.rpm;
        Frames(1);
        EXPECT_NEAR(ZAngle(c->ui->rpmArrow.get()), Mathf::DeltaAngle(0, k.rpm * -0.016f), 0.05f);
        // Both sides are brought into -180..180 before comparing, because the transform's Euler
        // angle does not keep whole turns. At 99.9 the product is about -206, which compares as
        // about 154.
        EXPECT_NEAR(ZAngle(c->ui->speedArrow.get()), Mathf::DeltaAngle(0, k.speed * -1.375f * 1.5f), 0.05f);
        EXPECT_NEAR(ZAngle(c->insideRpmArrow.get()), Mathf::DeltaAngle(0, k.rpm * -1.375f), 0.05f);
        EXPECT_NEAR(ZAngle(c->insideSpeedArrow.get()), Mathf::DeltaAngle(0, k.speed * -1.17857f * 1.5f), 0.05f);
        EXPECT_EQ(c->ui->speedText->text(), k.panelText);
        EXPECT_EQ(c->speedText->text(), k.cabinText);
    }
}

TEST_F(CockpitTest, SteeringWheelTurnsToward540TimesHorizontalAt300DegreesPerSecond) {
    MakeCar();
    struct Step {
        float horizontal, seconds, angle;
    };
    // Targets are 540 times the input, approached at 300 degrees per second without overshoot.
    // From 540 with -0.5 the wheel passes 240 and -60, then stops at -270 instead of running on to
    // -360. Each step starts from the angle the previous one left.
    const Step steps[] = {{1, 1, 300}, {1, 1, 540}, {1, 1, 540}, {-0.5f, 1, 240}, {-0.5f, 1, -60},
                          {-0.5f, 1, -270}, {0, 0.5f, -120}, {0, 1, 0}};
    for (const Step& s : steps) {
        SetAxis("Horizontal", s.horizontal);
        Seconds(s.seconds);
        EXPECT_NEAR(c->nowWheelAngle, s.angle, 6) << s.horizontal;
        // nowWheelAngle counts beyond a full turn while the transform does not, so 300 is compared
        // as -60.
        EXPECT_NEAR(ZAngle(c->steeringWheel.get()), Mathf::DeltaAngle(0, c->nowWheelAngle), 0.05f);
    }
}

TEST_F(CockpitTest, RadioBarsBounceUnlessMusicIsMutedInTheSettings) {
    struct Case {
        const char* setting;
        bool bouncing;
    };
    const Case cases[] = {{"never set", true}, {"music on", true}, {"music muted", false}};
    for (const Case& k : cases) {
        // Stored settings outlive a car, so they are cleared first; otherwise "never set" would
        // see a volume from an earlier case. The volume is then set before the car is made.
        PlayerPrefs::DeleteAll();
        if (std::string(k.setting) == "music on") AudioManager::SetPersistentMusicVolume(1);
        if (std::string(k.setting) == "music muted") AudioManager::SetPersistentMusicVolume(0);
        MakeCar();
        float highest = 0;
        // The bars move, so a single sample could catch them low. The highest value over 60 frames
        // is kept instead.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            for (const auto& bar : c->radioui->bars) highest = std::max(highest, bar->sizeDelta().y);
        }
        if (k.bouncing) {
            EXPECT_GE(highest, 40) << k.setting;
        } else {
            for (const auto& bar : c->radioui->bars) EXPECT_EQ(bar->sizeDelta(), Vector2(15, 0)) << k.setting;
        }
        DestroyImmediate(car);
        Frames(1);
    }
}

TEST_F(CockpitTest, AKnockOfRelativeSpeedFiveOrMoreShakesTheFollowCamera) {
    auto* rigObject = GameObject::Create("QemoCamera");
    Transform* anchor = GameObject::Create("AnchorPoint")->transform();
    anchor->SetParent(rigObject->transform(), false);
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetParent(anchor, false);
    auto* rig = rigObject->AddComponent<SmoothFollow>();
    SmoothFollowData shaky;
    shaky.name = "Shaky";
    shaky.useShake = true;
    rig->cameraList = {shaky};
    rig->ChangeCameraByName("Shaky", false);
    MakeCar();
    struct Case {
        float speed;
        int contacts;
        bool shakes;
    };
    // Both conditions are needed: a relative speed of at least 5 and at least one contact. The
    // first two rows each miss one of them, and three contacts in one knock still log a single
    // "Shake".
    const Case cases[] = {{4.9f, 1, false}, {5, 0, false}, {5, 1, true}, {12, 3, true}};
    for (const Case& k : cases) {
        log.Clear();
        Collision hit;
        hit.relativeVelocity = Vector3(0, 0, k.speed);
        hit.contacts.resize(k.contacts);
        // The handler is called directly with a hand-built collision, so the speed and contact
        // count are exact and do not depend on the physics step.
        c->OnCollisionEnter(hit);
        EXPECT_EQ(log.Count("Shake"), k.shakes ? 1 : 0) << k.speed << " " << k.contacts;
        EXPECT_EQ(rig->isShaking, k.shakes) << k.speed << " " << k.contacts;
        Seconds(0.7);
    }
}

TEST_F(CockpitTest, EngineButtonShowsWhetherTheEngineRuns) {
    MakeCar();
    TwoStateButton* engineButton = c->ui->engineButton.get();
    ASSERT_NE(engineButton, nullptr);
    // The loop below indexes icons 0 (stopped) and 1 (running), so a shorter list has to end the
    // test here.
    ASSERT_GE(engineButton->icons.size(), 2u);
    Image* image = engineButton->GetComponent<Image>();
    for (bool running : {true, false, true}) {
        controller->engineRunning = running;
        Frames(1);
        EXPECT_EQ(image->sprite(), engineButton->icons[running ? 1 : 0]) << running;
    }
}

TEST_F(CockpitTest, PanelButtonsOfEveryLayoutWorkTheCockpit) {
    MakeCar();
    CarControlUI* layouts = c->panel->GetComponent<CarControlUI>();
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(log.CountContaining("lacks"), 0);
    auto tap = [&](const Vector2& at) {
        Down(3, at);
        Up(3, at);
    };
    struct Press {
        Vector2 at;
        int flash, light;
        bool wipers;
    };
    // State carries from press to press: the second hazard press clears the first, and the
    // headlight steps on while the wipers run. The row ends with everything off, which is where
    // the next layout has to start.
    const Press presses[] = {{kFlashLeft, 1, 0, false}, {kFlashRight, 2, 0, false}, {kHazard, 3, 0, false},
                             {kHazard, 0, 0, false},    {kHeadlight, 0, 1, false},  {kHeadlight, 0, 2, false},
                             {kWiper, 0, 2, true},      {kHeadlight, 0, 0, true},   {kWiper, 0, 0, false}};
    for (int layout = 0; layout < 3; ++layout) {
        layouts->ChangeCtrl(layout);
        Frames(1);
        for (const Press& p : presses) {
            tap(p.at);
            EXPECT_EQ(c->backFlashType, p.flash) << "layout " << layout << " at " << p.at.x;
            EXPECT_EQ(c->carLightState, p.light) << "layout " << layout << " at " << p.at.x;
            EXPECT_EQ(c->swperOn, p.wipers) << "layout " << layout << " at " << p.at.x;
        }
        // Every layout shows the headlight state.
        c->OnCarLight();
        Frames(1);
        for (const auto& b : c->ui->carLightButton) EXPECT_EQ(b->stateId, 1);
        // The single press above left the headlights in state 1; two more go through 2 back to 0,
        // so the next layout's presses start from off.
        c->OnCarLight(), c->OnCarLight();
    }
    // The horn button sounds "Horn4".
    testsupport::SoundGroupLog::Install({"Horn4"});
    tap(Vector2(938, 198));
    EXPECT_EQ(testsupport::SoundGroupLog::Played(), std::vector<std::string>{"Horn4"});
    // The engine button starts and stops the engine.
    const bool before = controller->engineRunning || controller->engineStarting;
    // Starting counts as on, so the tap is recognised whether the engine already runs or is still
    // being started.
    tap(kEngine);
    EXPECT_NE(controller->engineRunning || controller->engineStarting, before);
}

TEST_F(CockpitTest, ACockpitWithoutCabinObjectsRunsEveryOperationSilently) {
    car = GameObject::Create("bare");
    c = car->AddComponent<CarMachineCtrl>();
    // Drops what creating the component logged, so the level check at the end covers only the
    // operations.
    log.Clear();
    c->LeftFlash();
    c->TwoFlash();
    c->OnCarLight();
    c->OnSwper();
    c->OnEngineStart();
    // Long enough for the hazard blink to change phase twice and for a whole wiper swing, so the
    // timed work also runs without any lamps or arms.
    Seconds(1.2);
    c->OnSwper();
    c->RightFlash();
    c->RightFlash();
    // The two right presses go from hazard to 2 and then to 0, while the single headlight press
    // stays at 1.
    Seconds(0.6);
    EXPECT_EQ(c->backFlashType, 0);
    EXPECT_EQ(c->carLightState, 1);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(CockpitTest, APanelLackingItsCockpitPiecesIsLoggedOnceByName) {
    testsupport::TempDir dir("parkrescue-thinpanel");
    {
        // The inner scope closes the stream, so the file is completely written before the panel is
        // loaded from it.
        std::ofstream f(dir.path() / "MobileCarControl.json");
        f << R"({"name": "MobileCarControl", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "TruckUi"}]})";
    }
    // Must come before MakeCar, so that the panel is found in the temporary folder.
    Resources::SetRoots({dir.path()});
    MakeCar();
    ASSERT_NE(c->ui.get(), nullptr);
    EXPECT_EQ(log.CountContaining("lacks"), 1);
    EXPECT_TRUE(log.HasContaining("lacks twoFlashButton, leftFlashButton, rightFlashButton, carLightButton, wiperButton, "
                                  "engineButton, trumpetButton, carRunDir"));
    // It drives on: no gear letter on the panel, the cabin's still shows.
    Seconds(0.5);
    EXPECT_EQ(c->dirText->text(), "D");
    // Still one line after half a second of frames: the missing pieces are reported once, not on
    // every update.
    EXPECT_EQ(log.CountContaining("lacks"), 1);
    // The resource roots are shared by the whole process, so they are put back for the tests that
    // follow.
    testsupport::UseBuildAssets();
}
