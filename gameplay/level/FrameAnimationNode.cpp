/*
 * Plays the scene as a chain of delayed calls. MissionStart sets up cart, patient and camera and
 * schedules StartComplete; that starts the black screen, whose callback runs DestroyAnim, and
 * DestroyAnim schedules EndAnim, which completes the step. The patient belongs to DriveCarChange
 * and is only borrowed between MissionStart and DestroyAnim.
 */
#include "gameplay/level/FrameAnimationNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "framework/shell/BlackScreen.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(FrameAnimationNode) {
    type.Field("isPlaying", &FrameAnimationNode::isPlaying);
    type.Field("cart", &FrameAnimationNode::cart);
    type.Field("patientpos", &FrameAnimationNode::patientpos);
    type.Field("speed", &FrameAnimationNode::speed);
    // Invoke starts StartComplete and EndAnim by these names, so the strings must match those in
    // the Invoke calls.
    type.Method("StartComplete", &FrameAnimationNode::StartComplete);
    type.Method("EndAnim", &FrameAnimationNode::EndAnim);
}

void FrameAnimationNode::MissionInit() {
    if (Transform* c = cart.get()) c->gameObject()->SetActive(false);
    MissionNode::MissionInit();
}

void FrameAnimationNode::MissionStart() {
    MissionNode::MissionStart();
    if (Transform* c = cart.get()) c->gameObject()->SetActive(true);
    DriveCarChange* change = DriveCarChange::single();
    GameObject* patient = change ? change->NowPeople.get() : nullptr;
    if (!patient) {
        Log::Error(nodeName + ": no current patient for the stretcher scene; played without one", gameObject());
    } else {
        patient->SetActive(true);
        // Once parented, the patient is carried along by the cart. The pose is set after the
        // parenting, so patientpos alone decides where the patient lies.
        if (Transform* c = cart.get()) patient->transform()->SetParent(c);
        if (Transform* pos = patientpos.get())
            patient->transform()->SetPositionAndRotation(pos->position(), pos->rotation());
        if (auto* a = patient->GetComponent<Animator>()) a->Play("BenchLieDown");
    }
    if (CarParkGameRule* rule = CarParkGameRule::single.get())
        if (SmoothFollow* follow = rule->followCamera.get()) {
            follow->target = transform();
            follow->ChangeCameraByName("CameraLadder", true);
        }
    isPlaying = true;
    Invoke("StartComplete", 3.0f);
}

void FrameAnimationNode::Update() {
    if (!isActive || !isPlaying) return;
    // The cart keeps rolling while the screen darkens, because StartComplete does not clear
    // isPlaying.
    if (Transform* c = cart.get()) c->Translate(Vector3(0, 0, speed * 0.1f), Space::Self);
}

void FrameAnimationNode::StartComplete() {
    // The callback runs later, when this node may already be destroyed; the handle then yields
    // null and the callback does nothing.
    Handle<FrameAnimationNode> self(this);
    BlackScreen::PlayBlack([self] { if (FrameAnimationNode* n = self.get()) n->DestroyAnim(); }, 1.0f, this);
}

void FrameAnimationNode::DestroyAnim() {
    DriveCarChange* change = DriveCarChange::single();
    GameObject* patient = change ? change->NowPeople.get() : nullptr;
    if (patient) {
        // The patient leaves the cart's hierarchy before the cart is switched off, so its later
        // use by the vehicle switch does not depend on the cart being active.
        patient->transform()->SetParent(change->transform());
        patient->SetActive(false);
    }
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->ResetCamera();
    if (Transform* c = cart.get()) c->gameObject()->SetActive(false);
    Invoke("EndAnim", 0.5f);
}

void FrameAnimationNode::EndAnim() { MissionNode::MissionComplete(); }
