/*
 * Keeps at most one of the listed snow effects visible: every choice goes through HideAll before
 * one is shown. The flag chosen_ tells Start that a choice has already been made.
 */
#include "gameplay/world/SnowChange.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(SnowChange) {
    type.Field("Snows", &SnowChange::Snows);
    type.Method("ChangeToNoSnow", &SnowChange::ChangeToNoSnow);
    type.Method("ChangeToBlizzardSnow", &SnowChange::ChangeToBlizzardSnow);
    type.Method("ChangeToFastSnow", &SnowChange::ChangeToFastSnow);
    type.Method("ChangeToFluffySnow", &SnowChange::ChangeToFluffySnow);
}

void SnowChange::Start() {
    if (!chosen_) HideAll();
}

void SnowChange::HideAll() {
    for (const auto& s : Snows)
        if (GameObject* g = s.get()) g->SetActive(false);
}

void SnowChange::ChangeToNoSnow() {
    chosen_ = true;
    HideAll();
}

// The flag is set and the others are hidden before the lookup, so a missing effect ends with no
// snow and a warning. With two entries in Snows, index 2 takes that path.
void SnowChange::Show(size_t index) {
    chosen_ = true;
    HideAll();
    GameObject* g = index < Snows.size() ? Snows[index].get() : nullptr;
    if (!g) {
        Log::WarningF("SnowChange: snow effect {} is missing", index);
        return;
    }
    g->SetActive(true);
}
