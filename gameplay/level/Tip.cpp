/*
 * Holds the game frozen while a tip is up, from Start until Close or destruction. Taps and the OK
 * button both end in Close, which does nothing until readOver is set.
 */
#include "gameplay/level/Tip.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(Tip) {
    type.Field("readOver", &Tip::readOver);
    type.Method("Close", &Tip::Close);
}

void Tip::Start() {
    Log::Info("Tip shown: " + name());
    TimeManager::FreezeTime(gameObject());
    // The last argument makes the delay run on real time; on game time the freeze above would keep
    // it from ever ending.
    Scheduler::Get().DelayedCall(this, kReadTime, [this] { readOver = true; }, true);
}

void Tip::Update() {
    if (readOver && Input::GetMouseButtonDown(0)) Close();
}

void Tip::Close() {
    if (!readOver || gameObject()->IsDestroyRequested()) return;
    readOver = false;
    Log::Info("Tip closed: " + name());
    TimeManager::UnFreezeTime(gameObject());
    Destroy(gameObject());
}

// Frees the lock when the tip is destroyed by something other than Close, which would otherwise
// leave the game frozen.
void Tip::OnDestroy() { TimeManager::UnFreezeTime(gameObject()); }
