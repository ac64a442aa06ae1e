#pragma once
// The helicopter's equipment: the water cannon with its limited tank (the "Jump" button while the
// player controls the helicopter; the helicopter tasks open and close a spray of their own that
// uses no water), the reactions to the hit, crash and take-off events, the rotor's ground shadow
// (shown only in flight), and the ladder and hook the helicopter tasks operate.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

class Helicopter;

class HelicopterCtrl : public engine::MonoBehaviour {
    PR_TYPE(HelicopterCtrl, engine::MonoBehaviour)
public:
    engine::Handle<engine::ParticleSystem> water;  // the jet
    float maxTime = 20;                            // seconds of water in a full tank
    float nowTime = 20;                            // seconds left
    std::shared_ptr<engine::Template> waterTrigger;  // the volume fires react to
    bool fireMode = false;                           // the player is spraying
    std::vector<engine::Handle<engine::Transform>> firePointList;
    engine::Handle<engine::GameObject> ladder;
    engine::Handle<engine::GameObject> hook;
    engine::Handle<engine::GameObject> wingShadow;  // the rotor's ground shadow
    engine::Handle<Helicopter> helicopter;

    static constexpr const char* kJetSound = "Steam_Loop";
    static constexpr const char* kHitSound = "BodyHit";
    static constexpr const char* kCrashSound = "Explo";
    static constexpr const char* kGameOverText = "GameOver!";
    static constexpr float kFireNear = 20;
    static constexpr float kWaterLife = 5;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A spray of a helicopter task (no water used; only the task closes it).
    void OpenWater();
    void CloseWater();
    void CreatWater();
    float GetNowWaterValue() const;
    void GetAllFirePoint();
    bool HaveFirePoint();  // looks for the fires first if the set changed
    void OnHeilicopterHit();
    void OnHeilicopterDestroy();
    void ShowGameOver();
    void OnFly();
    // The set of fires changed (a fire started later): every helicopter's equipment looks for the
    // fires again in its next update, once however many fires started meanwhile.
    static void RefreshAllFirePoints() { ++fireSetVersion_; }

private:
    void StartSpray();
    void StopSpray();
    void FreshShadow();
    static inline uint32_t fireSetVersion_ = 0;
    uint32_t seenFireSet_ = 0;  // the fire set version firePointList was made from
    bool taskSpray_ = false;
    bool spraying_ = false;
    engine::Handle<engine::AudioSource> jetSound_;
};
