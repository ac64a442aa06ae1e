#include "gameplay/vehicles/MiniMapPoint.h"

#include "engine/core/FieldCodec.h"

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
