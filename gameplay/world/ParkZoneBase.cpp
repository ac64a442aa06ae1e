/*
 * Runs the hold timer of a parking zone, with the condition and display name supplied by the
 * subclass. Each Update passes a chain of gates: centre trigger, probe, the probe's parent, its
 * rigid body, then Condition. Only a frame that passes them all adds time. The other exits differ
 * in what they leave behind: an empty trigger removes the display, a false condition zeroes the
 * time, and the rest change neither.
 */
#include "gameplay/world/ParkZoneBase.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

PR_REGISTER(ParkZoneBase) {
    type.Field("center", &ParkZoneBase::center);
    type.Field("completeTime", &ParkZoneBase::completeTime);
    type.Field("time", &ParkZoneBase::time);
    type.Field("progress", &ParkZoneBase::progress);
    type.Field("succeed", &ParkZoneBase::succeed);
    type.Field("targetSpeed", &ParkZoneBase::targetSpeed);
    type.Field("bar", &ParkZoneBase::bar);
    type.Field("isCar", &ParkZoneBase::isCar);
    type.Field("needLanded", &ParkZoneBase::needLanded);
    type.Field("bestStopPosition", &ParkZoneBase::bestStopPosition);
}

void ParkZoneBase::RemoveBar() {
    if (ParkInfo* b = bar.get()) Destroy(b->gameObject());
    bar = nullptr;
}

void ParkZoneBase::Update() {
    if (succeed) return;
    ParkTriger* trigger = center.get();
    if (!trigger && !warnedNoCenter_) {
        Log::Warning(gameObject()->name() + ": the zone has no centre trigger; it can never be parked in", gameObject());
        warnedNoCenter_ = true;
    }
    if (!trigger || trigger->hitCount <= 0) {
        RemoveBar();
        return;
    }
    // A probe is inside but the one remembered has left: wait for one to enter again.
    Transform* probe = trigger->target.get();
    if (!probe || !probe->parent()) return;
    GameObject* vehicle = probe->parent()->gameObject();
    Rigidbody* body = vehicle->GetComponentInParent<Rigidbody>();
    if (!body) {
        if (!warnedNoBody_) Log::Warning(gameObject()->name() + ": the vehicle '" + vehicle->name() +
                                             "' in the zone has no Rigidbody; the zone waits", gameObject());
        warnedNoBody_ = true;
        return;
    }
    const Vector3 v = body->velocity();
    // Height is left out: a velocity of (3, 8, 4) counts as 5.
    targetSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    std::optional<bool> ok = Condition(vehicle, targetSpeed);
    if (!ok) return;
    // The display stays up with its old fill, since SetBar lies beyond this return.
    if (!*ok) {
        time = 0;
        progress = 0;
        return;
    }
    // A display that could not be made is not tried again every frame.
    if (!bar && !warnedNoDisplay_) {
        if (auto t = Resources::Load<Template>(DisplayTemplate())) {
            if (GameObject* shown = Instantiate(t)) {
                bar = shown->GetComponent<ParkInfo>();
                // An instance without a ParkInfo on its root could not be driven or removed later,
                // so it goes at once and the warning below follows.
                if (!bar) Destroy(shown);
            }
        }
        if (!bar && !warnedNoDisplay_) {
            Log::Warning(std::string("The progress display '") + DisplayTemplate() + "' could not be made", gameObject());
            warnedNoDisplay_ = true;
        }
    }
    time += Time::deltaTime();
    if (time >= completeTime) {
        time = completeTime;
        // Latched before the message goes out, so a ParkOK receiver already reads succeed as true,
        // while progress still holds the previous frame's value.
        succeed = true;
        if (ParkInfo* b = bar.get()) Destroy(b->gameObject());  // gone at the end of the frame
        gameObject()->SendMessage("ParkOK", Variant(probe->gameObject()), SendMessageOptions::DontRequireReceiver);
    }
    // With completeTime 2 and frames of 0.5 s, the display gets 0, 0.25, 0.5 and 0.75; the fourth
    // frame succeeds, and progress reaches 1 only after the last SetBar.
    if (ParkInfo* b = bar.get()) b->SetBar(progress);
    // A zone without hold time is done at once rather than dividing by zero.
    progress = completeTime > 0 ? time / completeTime : 1.0f;
}
