/*
 * Reports a stunt event when the player enters its volume and can ask for slow motion when a solid
 * collider does. Two separate counters turn the contacts of many colliders into single entries.
 */
#include "gameplay/world/StuntTrigger.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/world/StuntDetector.h"

using namespace engine;

PR_REGISTER(StuntTrigger) {
    type.Field("stuntName", &StuntTrigger::stuntName);
    type.Field("keepTime", &StuntTrigger::keepTime);
    type.Field("slowMode", &StuntTrigger::slowMode);
}

void StuntTrigger::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // Triggers do not count for the slow motion: the car's traffic volume reaches 55 m ahead.
    if (slowMode && !other->isTrigger() && solidCollidersInside_++ == 0) StuntDetector::SlowMotion(kSlowTime);
    // Three player colliders entering together raise the count to 3 but report once; the next
    // report needs all three to have left.
    if (!other->CompareTag("Player") || playerCollidersInside_++ > 0) return;
    StuntDetector::Report(stuntName, gameObject(), keepTime);
}

void StuntTrigger::OnTriggerExit(Collider* other) {
    if (!other) return;
    // The tests mirror those on entry so the counts match, and the check above 0 keeps an
    // unmatched exit from making them negative.
    if (slowMode && !other->isTrigger() && solidCollidersInside_ > 0) --solidCollidersInside_;
    if (other->CompareTag("Player") && playerCollidersInside_ > 0) --playerCollidersInside_;
}
