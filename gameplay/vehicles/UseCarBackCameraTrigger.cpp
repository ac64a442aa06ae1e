/*
 * Registers the marker type, with no fields or methods to list.
 */
#include "gameplay/vehicles/UseCarBackCameraTrigger.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(UseCarBackCameraTrigger) {}
