/*
 * Checks the player's level once, at start, and activates the assigned object at level 1.
 */
#include "meta/levelmap/TopToSell.h"

#include "engine/core/FieldCodec.h"
#include "framework/data/Main.h"

PR_REGISTER(TopToSell) { type.Field("obj", &TopToSell::obj); }

void TopToSell::Start() {
    if (Main::Sington()->GetUserData()->nowlevel() == 1 && obj.get()) obj->SetActive(true);
}
