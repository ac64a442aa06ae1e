/*
 * On F6 starts the show of the FlyRewardControl found through this object's parents, and does
 * nothing if there is none or a show is already running.
 */
#include "meta/gift/FlyGiftDeveloperKey.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "meta/gift/FlyRewardControl.h"

using namespace engine;

PR_REGISTER(FlyGiftDeveloperKey) {}

void FlyGiftDeveloperKey::Update() {
    if (!Input::GetKeyDown(KeyCode::F6)) return;
    auto* control = gameObject()->GetComponentInParent<FlyRewardControl>();
    if (!control || control->isShowing) return;
    Log::Info("FlyGiftDeveloperKey: the gift now");
    control->StartShow();
}
