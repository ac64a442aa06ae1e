/*
 * Turns the entry of the parking probe into a completed step. OnTriggerEnter hands the object to
 * OnEntered, which filters it and schedules Reward 0.1 s later; Reward makes the effect, completes
 * the step, tells the level rule and plays the sound. doOnce is the latch between them, and
 * reset() opens it again.
 */
#include "gameplay/level/GuideNodeReward.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/MissionNode.h"

using namespace engine;

PR_REGISTER(GuideNodeReward) {
    type.Field("eatEffect", &GuideNodeReward::eatEffect);
    type.Field("eatSound", &GuideNodeReward::eatSound);
    type.Field("playerObj", &GuideNodeReward::playerObj);
    type.Field("EnterSendMassage", &GuideNodeReward::EnterSendMassage);
    type.Field("useRotate", &GuideNodeReward::useRotate);
    type.Field("useArrow", &GuideNodeReward::useArrow);
    type.Field("giftAnimation", &GuideNodeReward::giftAnimation);
    type.Field("giftPosition", &GuideNodeReward::giftPosition);
    type.Field("doOnce", &GuideNodeReward::doOnce);
    type.Method("reset", &GuideNodeReward::reset);
}

void GuideNodeReward::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void GuideNodeReward::OnEntered(GameObject* other) {
    // The match is on the object's exact name, so renaming the probe object would silence the
    // checkpoint.
    if (!other || other->name() != kProbeName) return;
    auto* step = GetComponent<MissionNode>();
    if (!step || !step->isActive || !doOnce) return;
    // Closed before the delay rather than in Reward, so a second entry within the 0.1 s cannot
    // queue a second reward.
    doOnce = false;
    // The entering object may be gone when the delay ends. Reward then receives null, clears
    // playerObj and still completes the step.
    Handle<GameObject> entered(other);
    Scheduler::Get().DelayedCall(this, 0.1f, [this, entered] { Reward(entered.get()); }, true);
}

void GuideNodeReward::Reward(GameObject* entered) {
    if (eatEffect) Instantiate(eatEffect, transform()->position(), transform()->rotation());
    // The probe is a part of the vehicle, so the topmost object of its hierarchy is recorded
    // instead.
    playerObj = entered ? entered->transform()->root()->gameObject() : nullptr;
    if (auto* step = GetComponent<MissionNode>()) step->MissionComplete();
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->OnFreeModeCheckPointEnter();
    SoundSetting::PlaySound(eatSound);
}

void GuideNodeReward::reset() { doOnce = true; }
