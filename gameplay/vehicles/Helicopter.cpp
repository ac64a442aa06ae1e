#include "gameplay/vehicles/Helicopter.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(Helicopter) {
    type.Field("isCanUse", &Helicopter::isCanUse);
    type.Field("state", &Helicopter::state);
    type.Field("maxSpeed", &Helicopter::maxSpeed);
    type.Field("powerValue", &Helicopter::powerValue);
}
