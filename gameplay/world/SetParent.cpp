/*
 * Detaches its object from its parent once, keeping its world pose.
 */
#include "gameplay/world/SetParent.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

PR_REGISTER(SetParent) {}

void SetParent::Start() { transform()->SetParent(nullptr, true); }
