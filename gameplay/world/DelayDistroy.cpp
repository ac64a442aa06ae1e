/*
 * Schedules its own object's destruction once, in Start, so changing the delay later has no
 * effect.
 */
#include "gameplay/world/DelayDistroy.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

PR_REGISTER(DelayDistroy) { type.Field("dalaySecond", &DelayDistroy::dalaySecond); }

void DelayDistroy::Start() { engine::Destroy(gameObject(), dalaySecond); }
