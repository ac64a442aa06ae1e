/*
 * Swaps itself for its template during Awake; without a template its object is destroyed all the
 * same.
 */
#include "gameplay/world/Replace.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

PR_REGISTER(Replace) { type.Field("replaceObj", &Replace::replaceObj); }

void Replace::Awake() {
    Log::Info("xdcfds");
    Transform* t = transform();
    // Placed under the parent rather than this object, so the Destroy below does not take it
    // along.
    if (replaceObj) Instantiate(replaceObj, t->position(), t->rotation(), t->parent());
    else Log::Warning("Replace: no template to put in its place", this);
    Destroy(gameObject());
}
