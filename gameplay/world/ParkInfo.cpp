/*
 * Passes the zone's progress to the fill image, if one is set.
 */
#include "gameplay/world/ParkInfo.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(ParkInfo) {
    type.Field("bar", &ParkInfo::bar);
    type.Method("SetBar", &ParkInfo::SetBar);
}

void ParkInfo::SetBar(float t) {
    if (bar) bar->set_fillAmount(t);
}
