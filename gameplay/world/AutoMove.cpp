/*
 * Starts one yoyo tween whose target is fixed at Start: an object at height 5 with the default
 * rise of 1 moves between 5 and 6.
 */
#include "gameplay/world/AutoMove.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/Tween.h"

using namespace engine;

PR_REGISTER(AutoMove) {
    type.Field("Move_Y_Hight", &AutoMove::Move_Y_Hight);
    type.Field("MoveSpeed", &AutoMove::MoveSpeed);
    type.Field("Loop", &AutoMove::Loop);
}

void AutoMove::Start() {
    DOMoveY(transform(), transform()->position().y + Move_Y_Hight, MoveSpeed)->SetLoops(Loop, LoopType::Yoyo);
}
