#include "gameplay/level/LoadTipTrigger.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(LoadTipTrigger) {
    type.Field("tip", &LoadTipTrigger::tip);
}

void LoadTipTrigger::OnTriggerEnter(Collider* other) {
    // A vehicle's several colliders come in within one step: the first one counts. Its triggers
    // do not (the traffic volume reaches 55 m around it).
    if (gameObject()->IsDestroyRequested() || !other || other->isTrigger() ||
        !other->transform()->root()->gameObject()->CompareTag("Player"))
        return;
    if (tip) Instantiate(tip);
    else Log::Error(name() + ": LoadTipTrigger has no tip template", gameObject());
    Destroy(gameObject());
}
