/*
 * Registers the type without fields of its own; its behaviour is inherited.
 */
#include "gameplay/vehicles/GoUpTriger.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(GoUpTriger) {}
