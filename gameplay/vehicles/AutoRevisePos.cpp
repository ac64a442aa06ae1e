#include "gameplay/vehicles/AutoRevisePos.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(AutoRevisePos) {
    type.Field("parkpos", &AutoRevisePos::parkpos);
    type.Field("isDrop", &AutoRevisePos::isDrop);
    type.Method("StartRevise", &AutoRevisePos::StartRevise);
}

void AutoRevisePos::StartRevise() { ++reviseRequests; }
