/*
 * Works a car's lamps, instruments and switches from polled joystick axes, CarController values
 * and button clicks. Awake makes the panel before binding it, because BindPanel works through the
 * ui handle that CreatePanel fills. Update refreshes the gauges, while the indicators blink on
 * their own repeating BackFlashStep call and share backFlashType with it. The panel's instruments
 * and the car's own are fed the same readings, and a missing piece of either set is skipped.
 */
#include "gameplay/vehicles/CarMachineCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/Button.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/NewAudioSource.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(CarMachineCtrl) {
    type.Field("leftBackLight", &CarMachineCtrl::leftBackLight);
    type.Field("rightBackLight", &CarMachineCtrl::rightBackLight);
    type.Field("backRunLight", &CarMachineCtrl::backRunLight);
    type.Field("breakLight", &CarMachineCtrl::breakLight);
    type.Field("swperRight", &CarMachineCtrl::swperRight);
    type.Field("swperLeft", &CarMachineCtrl::swperLeft);
    type.Field("nearLight", &CarMachineCtrl::nearLight);
    type.Field("farLight", &CarMachineCtrl::farLight);
    type.Field("leftFlashUiLight", &CarMachineCtrl::leftFlashUiLight);
    type.Field("rightFlashUiLight", &CarMachineCtrl::rightFlashUiLight);
    type.Field("nearUiLight", &CarMachineCtrl::nearUiLight);
    type.Field("farUiLight", &CarMachineCtrl::farUiLight);
    type.Field("noLightUi", &CarMachineCtrl::noLightUi);
    type.Field("dirText", &CarMachineCtrl::dirText);
    type.Field("speedText", &CarMachineCtrl::speedText);
    type.Field("steeringWheel", &CarMachineCtrl::steeringWheel);
    type.Field("insideSpeedArrow", &CarMachineCtrl::insideSpeedArrow);
    type.Field("insideRpmArrow", &CarMachineCtrl::insideRpmArrow);
    type.Field("insideWaterArrow", &CarMachineCtrl::insideWaterArrow);
    type.Field("radioui", &CarMachineCtrl::radioui);
    type.Field("flashSoundClip", &CarMachineCtrl::flashSoundClip);
    type.Field("breakSoundClip", &CarMachineCtrl::breakSoundClip);
    type.Field("backFlashType", &CarMachineCtrl::backFlashType);
    type.Field("backLightIsOn", &CarMachineCtrl::backLightIsOn);
    type.Field("swperOn", &CarMachineCtrl::swperOn);
    type.Field("carLightState", &CarMachineCtrl::carLightState);
    type.Field("canBreak", &CarMachineCtrl::canBreak);
    type.Field("nowWheelAngle", &CarMachineCtrl::nowWheelAngle);
    type.Field("speedRate", &CarMachineCtrl::speedRate);
    type.Field("EngineRPMs", &CarMachineCtrl::EngineRPMs);
    type.Field("EngineRPMs_2", &CarMachineCtrl::EngineRPMs_2);
    type.Field("SpeedRPMs", &CarMachineCtrl::SpeedRPMs);
    type.Method("TwoFlash", &CarMachineCtrl::TwoFlash);
    type.Method("LeftFlash", &CarMachineCtrl::LeftFlash);
    type.Method("RightFlash", &CarMachineCtrl::RightFlash);
    type.Method("BackFlashStep", &CarMachineCtrl::BackFlashStep);
    type.Method("OnSwper", &CarMachineCtrl::OnSwper);
    type.Method("OnCarLight", &CarMachineCtrl::OnCarLight);
    type.Method("OnTrumpet", &CarMachineCtrl::OnTrumpet);
    type.Method("OnEngineStart", &CarMachineCtrl::OnEngineStart);
}

namespace {

const Color kWhite(1, 1, 1, 1);
const Color kClearWhite(1, 1, 1, 0);
const Color kGreen(0, 1, 0, 1);
constexpr float kWiperAngle = 84;
constexpr float kWiperSwing = 0.5f;
constexpr float kWheelTurns = 540;      // degrees of steering wheel at full "Horizontal"
constexpr float kWheelSpeed = 300;      // degrees per second
constexpr float kHotSpeed = 10;         // the temperature needle rises from this speed
constexpr float kHotAngle = -40;
constexpr float kTemperatureSpeed = 1;  // degrees per second
constexpr float kPanelSpeedFactor = -1.375f;
constexpr float kSquealStill = 1, kSquealRearm = 2;

// Acts only on a change, since Update asks for the same state frame after frame.
void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* g = object.get(); g && g->activeSelf() != on) g->SetActive(on);
}
void SetColor(const Handle<Image>& image, const Color& c) {
    if (Image* i = image.get()) i->set_color(c);
}
void SetText(const Handle<Text>& text, const std::string& s) {
    if (Text* t = text.get(); t && t->text() != s) t->set_text(s);
}
// Only z turns; x and y are read back so that a tilted needle or wheel keeps its mounting.
void SetLocalZ(Transform* t, float angle) {
    if (!t) return;
    Vector3 e = t->localEulerAngles();
    t->set_localEulerAngles(Vector3(e.x, e.y, angle));
}
// The first button of a panel array, or null.
TwoStateButton* First(const std::vector<Handle<TwoStateButton>>& buttons) {
    return buttons.empty() ? nullptr : buttons.front().get();
}
void Select(TwoStateButton* b, bool selected) {
    if (!b) return;
    if (selected) b->ChangeToSelect();
    else b->ChangeToNormal();
}

}  // namespace

void CarMachineCtrl::Awake() {
    SetActive(leftBackLight, false);
    SetActive(rightBackLight, false);
    SetActive(backRunLight, false);
    SetActive(breakLight, false);
    // Matches what ShowHeadlightTellTales gives for carLightState 0: only the no-light symbol is
    // visible.
    SetColor(nearUiLight, kClearWhite);
    SetColor(farUiLight, kClearWhite);
    SetColor(noLightUi, kWhite);
    CreatePanel();
    BindPanel();
    MakeSounds();
    // The bars take the music switch as it stands at creation; nothing here polls it afterwards.
    if (CarInsideRadio* radio = radioui.get()) {
        if (SoundSetting::MusicMuted()) radio->StopPlay();
        else radio->StartPlay();
    }
}

void CarMachineCtrl::CreatePanel() {
    auto t = Resources::Load<Template>(kPanelTemplate);
    GameObject* made = t ? Instantiate(t) : nullptr;
    // Without a panel both handles stay empty: BindPanel then returns at once, and Update feeds
    // only the car's own instruments.
    if (!made) {
        Log::Error(std::string("The car panel \"") + kPanelTemplate + "\" could not be made; driving by keyboard only", this);
        return;
    }
    panel = made;
    ui = made->GetComponentInChildren<TruckUi>(true);
    if (!ui) Log::Warning(std::string("The car panel \"") + kPanelTemplate + "\" has no TruckUi", made);
    DriveCarChange* change = DriveCarChange::single();
    change->CarUserUI.emplace_back(made);
    if (ui && ui->biao) change->instrument = ui->biao.get();
}

// Attaches the clicks and gathers the names of absent pieces, so that one warning lists them
// together and the rest still gets bound. It is meant to run once per panel, as each run adds
// listeners.
void CarMachineCtrl::BindPanel() {
    TruckUi* panelUi = ui.get();
    if (!panelUi) return;
    std::vector<std::string> missing;
    auto bind = [&](TwoStateButton* b, const char* what, void (CarMachineCtrl::*method)()) {
        Button* button = b ? b->GetComponent<Button>() : nullptr;
        if (!button) {
            // Several copies without a Button put their shared name on the list once.
            if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.emplace_back(what);
            return;
        }
        button->onClick().AddListener(this, method);
    };
    // Every layout's copy acts, not only the first: the player presses the one the chosen layout
    // shows, and the copies follow the first's state.
    auto bindAll = [&](const std::vector<Handle<TwoStateButton>>& copies, const char* what,
                       void (CarMachineCtrl::*method)()) {
        // With no copies the loop below does not run, so the gap has to be noted here.
        if (copies.empty()) missing.emplace_back(what);
        for (const Handle<TwoStateButton>& b : copies) bind(b.get(), what, method);
    };
    bindAll(panelUi->twoFlashButton, "twoFlashButton", &CarMachineCtrl::TwoFlash);
    bindAll(panelUi->leftFlashButton, "leftFlashButton", &CarMachineCtrl::LeftFlash);
    bindAll(panelUi->rightFlashButton, "rightFlashButton", &CarMachineCtrl::RightFlash);
    bindAll(panelUi->carLightButton, "carLightButton", &CarMachineCtrl::OnCarLight);
    bind(panelUi->wiperButton.get(), "wiperButton", &CarMachineCtrl::OnSwper);
    bind(panelUi->engineButton.get(), "engineButton", &CarMachineCtrl::OnEngineStart);
    // The horn is a plain Button without a two-state look, so it goes round bind.
    if (Button* horn = panelUi->trumpetButton.get()) horn->onClick().AddListener(this, &CarMachineCtrl::OnTrumpet);
    else missing.emplace_back("trumpetButton");
    // This one needs no listener, as GearLetter reads it each frame; without it the gear reads D.
    if (!panelUi->carRunDir) missing.emplace_back("carRunDir");
    if (missing.empty()) return;
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Log::Warning(std::string("The car panel \"") + kPanelTemplate + "\" lacks " + list, panelUi);
}

void CarMachineCtrl::MakeSounds() {
    GameObject* car = gameObject();
    flashAudio = NewAudioSource::Create(car, "flashSound", 20, 100, 0, flashSoundClip, true, true, false);
    // Silent until an indicator runs: Update sets this volume from backFlashType.
    if (AudioSource* s = flashAudio.get()) s->volume = 0;
    breakAudio = NewAudioSource::Create(car, "breakSound", 20, 100, 1, breakSoundClip, false, false, false);
}

// Looked up afresh on each call and possibly null, so callers check it.
CarController* CarMachineCtrl::controller() const { return GetComponent<CarController>(); }

std::string CarMachineCtrl::GearLetter() const {
    // The fuel gate writes 0 to the pedal on an empty tank: that is not reverse.
    DpadAxis* pedal = ui ? ui->carRunDir.get() : nullptr;
    // A multiplier of -1 gives R; 0, 1 and a missing pedal give D.
    return pedal && pedal->AxisMultiplier < 0 ? "R" : "D";
}

void CarMachineCtrl::Update() {
    // Worked out once, so the reversing lamp and both gear texts agree within a frame.
    const std::string gear = GearLetter();
    SetActive(backRunLight, gear == "R");
    if (ui) SetText(ui->dirText, gear);
    SetText(dirText, gear);

    // The lamp needs the axis at exactly 1, whereas the squeal already starts above 0.5.
    SetActive(breakLight, VirtualJoystick::GetAxis("Jump") == 1.0f);

    CarController* car = controller();
    // The button mirrors the controller, not the click, so it stays right when the engine starts
    // or stops for another reason.
    if (ui) Select(ui->engineButton.get(), car && car->engineRunning);
    if (AudioSource* tick = flashAudio.get()) tick->volume = backFlashType != kFlashOff ? 1.0f : 0.0f;

    UpdateSqueal();
    UpdateNeedles();
    UpdateWheel();
}

// Gives one squeal per stop: canBreak is spent when the sound starts and comes back only above
// kSquealRearm. The gap between the two limits keeps a car rocking near standstill quiet. Slowing
// from 5 to 0.8 with the brake held plays it once; creeping up to 1.5 and stopping again does not.
void CarMachineCtrl::UpdateSqueal() {
    const Rigidbody* body = GetComponent<Rigidbody>();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    // Forward speed in the car's own frame, for both the stop and the re-arm.
    const float forward = transform()->InverseTransformDirection(velocity).z;
    AudioSource* squeal = breakAudio.get();
    if (squeal && VirtualJoystick::GetAxis("Jump") > 0.5f && !squeal->isPlaying() && std::fabs(forward) < kSquealStill &&
        canBreak) {
        canBreak = false;
        squeal->Play();
    }
    // fabs lets reversing re-arm it too.
    if (std::fabs(forward) > kSquealRearm) canBreak = true;
}

// Without a controller speed and rpm count as 0, so the readouts show 0. Only the temperature
// needles move gradually; the others jump to the current value.
void CarMachineCtrl::UpdateNeedles() {
    CarController* car = controller();
    const float speed = car ? car->speed : 0;
    const float rpm = car ? car->engineRPM : 0;
    // At 1 degree per second the needle needs 40 s to reach -40, and it falls back at the same
    // pace once speed drops below 10.
    const float hot = speed < kHotSpeed ? 0 : kHotAngle;
    const float step = kTemperatureSpeed * Time::deltaTime();
    for (Transform* needle : {ui ? ui->waterArrow.get() : nullptr, insideWaterArrow.get()}) {
        if (!needle) continue;
        needle->set_localRotation(Quaternion::RotateTowards(needle->localRotation(), Quaternion::Euler(0, 0, hot), step));
    }
    if (ui) {
        SetLocalZ(ui->rpmArrow.get(), rpm * EngineRPMs);
        // Speed 40 with speedRate 1 puts the needle at -55 degrees.
        SetLocalZ(ui->speedArrow.get(), speed * kPanelSpeedFactor * speedRate);
    }
    SetLocalZ(insideRpmArrow.get(), rpm * EngineRPMs_2);
    SetLocalZ(insideSpeedArrow.get(), speed * SpeedRPMs * speedRate);
    // The cast drops the fraction, so 59.9 is shown as 59.
    const std::string shown = std::to_string(static_cast<int>(speed * speedRate));
    if (ui) SetText(ui->speedText, shown + "KM/H");
    SetText(speedText, shown + "km/h");
}

void CarMachineCtrl::UpdateWheel() {
    const float goal = VirtualJoystick::GetAxis("Horizontal") * kWheelTurns;
    // From the centre to full lock takes 1.8 s, 540 degrees at 300 per second. The angle lives in
    // its own field because Euler angles read back from the transform could not tell 540 from 180.
    nowWheelAngle = Mathf::MoveTowards(nowWheelAngle, goal, kWheelSpeed * Time::deltaTime());
    SetLocalZ(steeringWheel.get(), nowWheelAngle);
}

// Starts the given indicator mode, or ends it when it is the one already running. Both cases first
// go through a common dark state, so no lamp of the old mode stays lit. From off, left starts the
// left side, right then changes straight over, and right again ends at kFlashOff.
void CarMachineCtrl::StartBackFreash(int mode) {
    SetActive(leftBackLight, false);
    SetActive(rightBackLight, false);
    // Cleared so that the first BackFlashStep of a new mode lights the lamps.
    backLightIsOn = false;
    // Has to come before both exits: switching off must end the blinking, and a new mode beside
    // the old repeating call would flip the lamps twice per period.
    CancelInvoke("BackFlashStep");
    if (ui) {
        Select(First(ui->twoFlashButton), false);
        Select(First(ui->leftFlashButton), false);
        Select(First(ui->rightFlashButton), false);
    }
    SetColor(leftFlashUiLight, kWhite);
    SetColor(rightFlashUiLight, kWhite);
    if (mode == backFlashType) {
        backFlashType = kFlashOff;  // the same button again switches the indicator off
        return;
    }
    if (AudioSource* tick = flashAudio.get()) {
        // Restarted so that the ticking begins together with the first blink, 0.01 s later.
        tick->Stop();
        tick->Play();
    }
    backFlashType = mode;
    InvokeRepeating("BackFlashStep", 0.01f, kBlinkPeriod);
}

// One half of a blink: each call flips backLightIsOn, so a full on-off cycle lasts two
// kBlinkPeriod. Hazard works the lamps of both sides but only its own panel button.
void CarMachineCtrl::BackFlashStep() {
    const bool left = backFlashType == kFlashLeft || backFlashType == kFlashHazard;
    const bool right = backFlashType == kFlashRight || backFlashType == kFlashHazard;
    TwoStateButton* button = nullptr;
    if (ui) {
        if (backFlashType == kFlashLeft) button = First(ui->leftFlashButton);
        else if (backFlashType == kFlashRight) button = First(ui->rightFlashButton);
        else if (backFlashType == kFlashHazard) button = First(ui->twoFlashButton);
    }
    const bool on = !backLightIsOn;
    if (left) {
        SetActive(leftBackLight, on);
        SetColor(leftFlashUiLight, on ? kGreen : kWhite);
    }
    if (right) {
        SetActive(rightBackLight, on);
        SetColor(rightFlashUiLight, on ? kGreen : kWhite);
    }
    Select(button, on);
    backLightIsOn = on;
}

void CarMachineCtrl::OnSwper() {
    TwoStateButton* button = ui ? ui->wiperButton.get() : nullptr;
    swperOn = !swperOn;
    Select(button, swperOn);
    for (Transform* arm : {swperRight.get(), swperLeft.get()}) {
        if (!arm) continue;
        // The endless swing has to go first, or it would keep turning the arm against the new
        // tween.
        DOTween::Kill(arm);
        // Only x and y are reused; z may be caught in mid-swing, and the new tween carries on from
        // there.
        const Vector3 e = arm->localEulerAngles();
        if (swperOn) {
            // Each leg lasts 0.5 s, so a sweep out and back takes 1 s.
            DOLocalRotate(arm, Vector3(e.x, e.y, kWiperAngle), kWiperSwing)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::Linear);
        } else {
            DOLocalRotate(arm, Vector3(e.x, e.y, 0), kWiperSwing);
        }
    }
}

void CarMachineCtrl::OnCarLight() {
    // Cycles 0, 1, 2 and back to 0: no light, near, far. Near and far exclude each other.
    carLightState = (carLightState + 1) % 3;
    if (ui)
        if (TwoStateButton* b = First(ui->carLightButton)) b->ChangeTo(carLightState);
    SetActive(nearLight, carLightState == 1);
    SetActive(farLight, carLightState == 2);
    ShowHeadlightTellTales();
}

// In each of the states 0 to 2 exactly one symbol shows; the others are made transparent and their
// objects stay active.
void CarMachineCtrl::ShowHeadlightTellTales() {
    SetColor(nearUiLight, carLightState == 1 ? kGreen : kClearWhite);
    SetColor(farUiLight, carLightState == 2 ? kGreen : kClearWhite);
    SetColor(noLightUi, carLightState == 0 ? kWhite : kClearWhite);
}

void CarMachineCtrl::OnTrumpet() { SoundSetting::PlaySound(kHornSound); }

void CarMachineCtrl::OnEngineStart() {
    // The button's look is not touched here; Update takes it from engineRunning.
    if (CarController* car = controller()) car->StartStopEngine();
}

// A hit counts only with a contact and a relative speed of at least kShakeSpeed. The level's own
// camera rig is preferred; the search through the scene runs when the rule, the rig or its
// SmoothFollow is missing.
void CarMachineCtrl::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount() < 1 || collision.relativeVelocity.magnitude() < kShakeSpeed) return;
    Log::Info("Shake", this);
    SmoothFollow* follow = nullptr;
    if (LevelRulePort* rule = LevelRulePort::Current())
        if (Transform* rig = rule->cameraRig()) follow = rig->gameObject()->GetComponent<SmoothFollow>();
    if (!follow) follow = FindObjectOfType<SmoothFollow>();
    if (follow) follow->ShakeCamera(0.5f, 1, 50, 90, false);
}

// CreatePanel instantiated the panel as an object of its own, so it does not go away with the car
// by itself.
void CarMachineCtrl::OnDestroy() {
    // A panel without its car would keep writing the axes for nobody.
    if (GameObject* p = panel.get()) Destroy(p);
}
