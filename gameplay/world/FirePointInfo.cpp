/*
 * Registers the marker's single field under its own name.
 */
#include "gameplay/world/FirePointInfo.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(FirePointInfo) {
    type.Field("firePointTransform", &FirePointInfo::firePointTransform);
}
