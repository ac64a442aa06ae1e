/*
 * Asks the map for an icon at start and takes it away again on disable, keeping the image handle
 * as the only link to it.
 */
#include "gameplay/vehicles/MiniMapKuai.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "gameplay/vehicles/MiniMap.h"

using namespace engine;

PR_REGISTER(MiniMapKuai) {
    type.Field("size", &MiniMapKuai::size);
    type.Field("offset", &MiniMapKuai::offset);
    type.Field("inMiniMapUI", &MiniMapKuai::inMiniMapUI);
    type.Field("uiColor", &MiniMapKuai::uiColor);
    type.Field("mapSprite", &MiniMapKuai::mapSprite);
}

void MiniMapKuai::Start() {
    if (MiniMap* m = MiniMap::single.get())
        if (GameObject* icon = m->AddMapKuai(this)) inMiniMapUI = icon->GetComponent<Image>();
}

void MiniMapKuai::OnDisable() {
    // Without a map there is nothing to remove; the icon was created beneath the map's own
    // transform.
    if (!MiniMap::single) return;
    if (Image* icon = inMiniMapUI.get()) Destroy(icon->gameObject());
    inMiniMapUI = nullptr;
}
