#pragma once
// The car's cockpit. At creation it hides the lamps, makes the on-screen car panel from the
// template "MobileCarControl" (handed to the vehicle switch, which shows it only while the car is
// driven; its gauge cluster becomes the switch's `instrument`), binds the panel's indicator,
// hazard, headlight, wiper, horn and engine buttons, makes the indicator tick and brake squeal
// sources and starts the radio's bars unless music is muted. Each frame it drives the gear
// letter and reverse lamp, the brake lamp, the engine button, the tick's volume, the squeal, the
// needles, the speed texts and the steering wheel from the car controller and the joystick axes.
// A hard knock shakes the follow camera. Every cabin object is optional; the panel goes with the
// car.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/vehicles/CarInsideRadio.h"
#include "gameplay/vehicles/TruckUi.h"

class CarMachineCtrl : public engine::MonoBehaviour {
    PR_TYPE(CarMachineCtrl, engine::MonoBehaviour)
public:
    static constexpr const char* kPanelTemplate = "MobileCarControl";
    static constexpr const char* kHornSound = "Horn4";
    // Indicator modes (`backFlashType`).
    static constexpr int kFlashOff = 0, kFlashLeft = 1, kFlashRight = 2, kFlashHazard = 3;
    static constexpr float kBlinkPeriod = 0.5f;
    static constexpr float kShakeSpeed = 5;

    engine::Handle<engine::GameObject> leftBackLight, rightBackLight;  // indicator lamps
    engine::Handle<engine::GameObject> backRunLight;                   // reverse lamp
    engine::Handle<engine::GameObject> breakLight;                     // brake lamp
    engine::Handle<engine::Transform> swperRight, swperLeft;           // wiper arms
    engine::Handle<engine::GameObject> nearLight, farLight;            // low and high beam
    engine::Handle<engine::Image> leftFlashUiLight, rightFlashUiLight; // cabin tell-tales
    engine::Handle<engine::Image> nearUiLight, farUiLight, noLightUi;
    engine::Handle<engine::Text> dirText, speedText;                   // cabin gear letter, speed
    engine::Handle<engine::Transform> steeringWheel;
    engine::Handle<engine::Transform> insideSpeedArrow, insideRpmArrow, insideWaterArrow;
    engine::Handle<CarInsideRadio> radioui;
    std::shared_ptr<engine::AudioClip> flashSoundClip, breakSoundClip;

    int backFlashType = kFlashOff;
    bool backLightIsOn = false;
    bool swperOn = false;
    int carLightState = 0;
    bool canBreak = false;
    float nowWheelAngle = 0;
    float speedRate = 1.5f;
    float EngineRPMs = -0.016f;
    float EngineRPMs_2 = -1.375f;
    float SpeedRPMs = -1.17857f;

    engine::Handle<TruckUi> ui;
    // The panel's root object.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::AudioSource> flashAudio, breakAudio;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Panel operations.
    void TwoFlash() { StartBackFreash(kFlashHazard); }
    void LeftFlash() { StartBackFreash(kFlashLeft); }
    void RightFlash() { StartBackFreash(kFlashRight); }
    // Starts `mode`, or switches the indicator off when `mode` is already running.
    void StartBackFreash(int mode);
    // One blink: the mode's lamps, tell-tales and button swap between on and off.
    void BackFlashStep();
    void OnSwper();
    // Headlights off, low beam, high beam, off...
    void OnCarLight();
    void OnTrumpet();
    void OnEngineStart();

    // The gear letter the cockpit shows: "R" exactly while the throttle pedal drives backwards.
    std::string GearLetter() const;
    engine::CarController* controller() const;

private:
    void CreatePanel();
    void BindPanel();
    void MakeSounds();
    void ShowHeadlightTellTales();
    void UpdateSqueal();
    void UpdateNeedles();
    void UpdateWheel();
};
