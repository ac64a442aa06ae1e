/*
 * Registers the marker type, which exposes no fields or methods.
 */
#include "gameplay/world/Ball.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(Ball) {}
