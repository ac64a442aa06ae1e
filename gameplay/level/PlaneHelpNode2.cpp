#include "gameplay/level/PlaneHelpNode2.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(PlaneHelpNode2) {
    type.Field("parckAre", &PlaneHelpNode2::parckAre);
    type.Field("nowpos", &PlaneHelpNode2::nowpos);
    type.Field("isPlayAnim", &PlaneHelpNode2::isPlayAnim);
}
