#include "gameplay/level/ParkHelpNode1.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(ParkHelpNode1) {
    type.Field("parckAre", &ParkHelpNode1::parckAre);
    type.Field("isAnim", &ParkHelpNode1::isAnim);
}
