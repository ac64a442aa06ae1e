/*
 * Registers the point with the current map and remembers the icon's image, which the map uses to
 * find the icon when it moves or removes it.
 */
#include "gameplay/vehicles/MiniMapPoint.h"

#include "engine/core/FieldCodec.h"
#include "gameplay/vehicles/MiniMap.h"

PR_REGISTER(MiniMapPoint) {
    type.Field("type", &MiniMapPoint::type);
    type.Field("pointSptite", &MiniMapPoint::pointSptite);
    type.Field("inMiniMapUI", &MiniMapPoint::inMiniMapUI);
    type.Field("uiColor", &MiniMapPoint::uiColor);
    type.Field("alwaysShow", &MiniMapPoint::alwaysShow);
    type.Field("flashPoint", &MiniMapPoint::flashPoint);
    type.Field("width", &MiniMapPoint::width);
    type.Field("height", &MiniMapPoint::height);
}

// When the point is already registered, AddPoint returns null and the stored image stays as it is.
void MiniMapPoint::Register() {
    if (MiniMap* m = MiniMap::single.get())
        if (engine::GameObject* icon = m->AddPoint(this)) inMiniMapUI = icon->GetComponent<engine::Image>();
}

void MiniMapPoint::Start() { Register(); }
// Covers later enables, which bring no new start; Start in turn covers a first enable that came
// before the map existed.
void MiniMapPoint::OnEnable() { Register(); }

void MiniMapPoint::OnDisable() {
    if (MiniMap* m = MiniMap::single.get()) m->RemovePoint(this);
}
