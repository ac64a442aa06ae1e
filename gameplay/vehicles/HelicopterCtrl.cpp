/*
 * Runs two kinds of spray through one shared switch. Update turns the held button into the
 * player's spray and drains the tank, while OpenWater and CloseWater drive a task's spray; both go
 * through StartSpray and StopSpray, whose spraying_ flag keeps jet, camera, sound and repeating
 * volumes paired. Helicopter events bound in Awake lead to sounds, camera changes and the fail
 * screen. The fire list is rebuilt whenever its version number differs from the shared one.
 */
#include "gameplay/vehicles/HelicopterCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualJoystick.h"
#include "framework/ports/FirePointFinder.h"
#include "framework/ports/LevelRulePort.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(HelicopterCtrl) {
    type.Field("water", &HelicopterCtrl::water);
    type.Field("maxTime", &HelicopterCtrl::maxTime);
    type.Field("nowTime", &HelicopterCtrl::nowTime);
    type.Field("waterTrigger", &HelicopterCtrl::waterTrigger);
    type.Field("fireMode", &HelicopterCtrl::fireMode);
    type.Field("firePointList", &HelicopterCtrl::firePointList);
    type.Field("ladder", &HelicopterCtrl::ladder);
    type.Field("hook", &HelicopterCtrl::hook);
    type.Field("wingShadow", &HelicopterCtrl::wingShadow);
    type.Field("helicopter", &HelicopterCtrl::helicopter);
    type.Method("OpenWater", &HelicopterCtrl::OpenWater);
    type.Method("CloseWater", &HelicopterCtrl::CloseWater);
    type.Method("CreatWater", &HelicopterCtrl::CreatWater);
    type.Method("GetAllFirePoint", &HelicopterCtrl::GetAllFirePoint);
    type.Method("OnHeilicopterHit", &HelicopterCtrl::OnHeilicopterHit);
    type.Method("OnHeilicopterDestroy", &HelicopterCtrl::OnHeilicopterDestroy);
    type.Method("ShowGameOver", &HelicopterCtrl::ShowGameOver);
    type.Method("OnFly", &HelicopterCtrl::OnFly);
}

// Fills the tank from maxTime, so a nowTime set through the field table does not survive. The jet
// is started with emission off; from then on a spray only has to flip emission.
void HelicopterCtrl::Awake() {
    if (!helicopter) helicopter = GetComponent<Helicopter>();
    nowTime = maxTime;
    if (ParticleSystem* jet = water.get()) {
        jet->emissionEnabled = false;
        jet->Play();
    }
    if (Helicopter* heli = helicopter.get()) {
        heli->onCrash.AddListener(this, [this] { OnHeilicopterDestroy(); });
        heli->onHit.AddListener(this, [this] { OnHeilicopterHit(); });
        heli->onTakeOff.AddListener(this, [this] { OnFly(); });
    }
    if (GameObject* shadow = wingShadow.get()) shadow->SetActive(false);
}

// Both version numbers begin at 0, so the comparison in Update would not trigger a first search by
// itself.
void HelicopterCtrl::Start() { GetAllFirePoint(); }

void HelicopterCtrl::Update() {
    if (seenFireSet_ != fireSetVersion_) GetAllFirePoint();
    // An empty tank ends the button handling here; a task's spray does not pass through this check
    // and works without water.
    if (nowTime <= 0) return;
    Helicopter* heli = helicopter.get();
    const bool inControl = heli && heli->isCanUse;
    // The button is the player's only while the player flies, and never during a task's spray.
    const bool held = inControl && !taskSpray_ && VirtualJoystick::GetButton("Jump");
    // Losing control or the start of a task counts as releasing the button, so a running player
    // spray is closed here too.
    if (!held) {
        if (fireMode) {
            fireMode = false;
            StopSpray();
        }
        FreshShadow();
        return;
    }
    if (!fireMode) {
        fireMode = true;
        StartSpray();
    }
    // Water drains by frame time, so the default 20 lasts 20 seconds of holding at any frame rate.
    // The frame that reaches zero clears fireMode, reports it once and closes the spray; later
    // frames leave at the check above.
    nowTime -= Time::deltaTime();
    if (nowTime <= 0) {
        fireMode = false;
        if (LevelRulePort* rule = LevelRulePort::Current()) rule->OutOfPowers();
        StopSpray();
    }
    FreshShadow();
}

void HelicopterCtrl::FreshShadow() {
    Helicopter* heli = helicopter.get();
    if (GameObject* shadow = wingShadow.get()) shadow->SetActive(heli && heli->state == HelicoperState::Fly);
}

void HelicopterCtrl::OpenWater() {
    taskSpray_ = true;
    // StopSpray has to come first: with spraying_ still set, StartSpray would return at once and
    // the task would merely inherit the running spray.
    if (fireMode) {  // the player's spray gives way to the task's
        fireMode = false;
        StopSpray();
    }
    StartSpray();
}

void HelicopterCtrl::CloseWater() {
    // Without a task spray this does nothing, so a stray close cannot cut off the player's own
    // spray.
    if (!taskSpray_) return;
    taskSpray_ = false;
    StopSpray();
}

// A second start while spraying is ignored; otherwise the repeating call and the looped sound
// would be started twice, and jetSound_ would keep just the newer one.
void HelicopterCtrl::StartSpray() {
    if (spraying_) return;
    spraying_ = true;
    if (Helicopter* heli = helicopter.get()) heli->isEasyMode = false;
    if (ParticleSystem* jet = water.get()) jet->emissionEnabled = true;
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->ChangeToWaterCamera();
    // The first volume comes after 0.1 s, then one every 0.5 s. With a life of 5 s each, about 10
    // exist at once during a long spray.
    InvokeRepeating("CreatWater", 0.1f, 0.5f);
    jetSound_ = AudioManager::PlaySound3DFollowTransform(kJetSound, transform());
}

// Undoes what StartSpray did, and only if a spray is running, so the camera is not switched back
// without having been switched before.
void HelicopterCtrl::StopSpray() {
    if (!spraying_) return;
    spraying_ = false;
    if (ParticleSystem* jet = water.get()) jet->emissionEnabled = false;
    if (Helicopter* heli = helicopter.get()) heli->isEasyMode = true;
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->BackToNowCamera();
    if (AudioSource* s = jetSound_.get()) s->Stop();
    jetSound_ = nullptr;
    CancelInvoke("CreatWater");
}

// Leaves a volume at the position and rotation of this moment; it is given no parent, and its
// delayed Destroy outlasts the spray that made it.
void HelicopterCtrl::CreatWater() {
    if (!waterTrigger) return;
    if (GameObject* volume = Instantiate(waterTrigger, transform()->position(), transform()->rotation()))
        Destroy(volume, kWaterLife);
}

// The share of the tank left: 15 of 20 seconds gives 0.75. A maxTime of 0 or less gives 0 instead
// of a division by zero.
float HelicopterCtrl::GetNowWaterValue() const { return maxTime > 0 ? nowTime / maxTime : 0.0f; }

void HelicopterCtrl::GetAllFirePoint() {
    seenFireSet_ = fireSetVersion_;
    firePointList.clear();
    for (Transform* t : FirePointFinder::All()) firePointList.emplace_back(t);
}

bool HelicopterCtrl::HaveFirePoint() {
    // A caller may ask before this frame's Update has noticed a new fire, so the version is
    // compared here as well.
    if (seenFireSet_ != fireSetVersion_) GetAllFirePoint();
    const Vector3 at = transform()->position();
    for (const Handle<Transform>& fire : firePointList)
        if (Transform* t = fire.get(); t && Vector3::Distance(t->position(), at) <= kFireNear) return true;
    return false;
}

void HelicopterCtrl::OnHeilicopterHit() { AudioManager::PlaySound3DAtTransform(kHitSound, transform()); }

void HelicopterCtrl::OnHeilicopterDestroy() {
    AudioManager::PlaySound3DAtTransform(kCrashSound, transform());
    if (LevelRulePort* rule = LevelRulePort::Current())
        if (Transform* rig = rule->cameraRig())
            if (auto* follow = rig->gameObject()->GetComponent<SmoothFollow>()) follow->ShakeCamera(1, 10, 30, 90, false);
    // The fail screen waits one second, leaving time for the crash sound and the camera shake.
    Invoke("ShowGameOver", 1);
}

void HelicopterCtrl::ShowGameOver() {
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->ShowFail(kGameOverText);
}

void HelicopterCtrl::OnFly() {
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->ChangeCamera();
}
