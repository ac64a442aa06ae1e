/*
 * Reacts to one accepted contact and then requests its own destruction; colliders of the same
 * vehicle that arrive before the object is gone are turned away by the `IsDestroyRequested` check.
 * The tag is read from the root object, so a collider on a child part counts too.
 */
#include "gameplay/level/LevelTip2.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/uikit/UITween.h"

using namespace engine;

PR_REGISTER(LevelTip2) {
    type.Field("Tip", &LevelTip2::Tip);
}

void LevelTip2::OnTriggerEnter(Collider* other) {
    // The vehicle's body counts, not its triggers (the traffic volume reaches 55 m around it).
    if (gameObject()->IsDestroyRequested() || !other || other->isTrigger() ||
        !other->transform()->root()->gameObject()->CompareTag("Player"))
        return;
    UITween::SetTweenTarget(kFireButtonTween);
    // A missing template is logged, and the trigger still goes away.
    if (auto t = Resources::Load<Template>(Tip)) Instantiate(t);
    else Log::Error("LevelTip2: no tip template \"" + Tip + "\"", gameObject());
    Destroy(gameObject());
}
