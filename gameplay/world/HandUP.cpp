/*
 * Registers a type without fields; its presence carries the information.
 */
#include "gameplay/world/HandUP.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(HandUP) {}
