/*
 * Plays the ladder's down or up state when the bus message of the same name arrives.
 */
#include "gameplay/vehicles/LadderContro.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(LadderContro) {
    type.Field("ladderAnimator", &LadderContro::ladderAnimator);
    type.Method("PlayDown", &LadderContro::PlayDown);
    type.Method("PlayUp", &LadderContro::PlayUp);
}

// The animator on this object is only a fallback for an unassigned field. If neither exists, both
// messages are accepted and do nothing.
void LadderContro::Start() {
    if (!ladderAnimator) ladderAnimator = GetComponent<Animator>();
    NotificationCenter::DefaultCenter()->AddObserver(this, "PlayUp");
    NotificationCenter::DefaultCenter()->AddObserver(this, "PlayDown");
}

void LadderContro::PlayDown() {
    if (Animator* a = ladderAnimator.get()) a->Play(kDownState);
}
void LadderContro::PlayUp() {
    if (Animator* a = ladderAnimator.get()) a->Play(kUpState);
}
