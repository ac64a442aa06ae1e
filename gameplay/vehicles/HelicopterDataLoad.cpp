/*
 * Start applies the record once and then subscribes, so the model is painted without waiting for a
 * first message. Both handlers look the record up again by id on each call and hence pick up its
 * current values.
 */
#include "gameplay/vehicles/HelicopterDataLoad.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/PartyBus.h"

using namespace engine;

PR_REGISTER(HelicopterDataLoad) {
    type.Field("id", &HelicopterDataLoad::id);
    type.Field("isReadData", &HelicopterDataLoad::isReadData);
    type.Field("bodyMat", &HelicopterDataLoad::bodyMat);
    type.Field("canFresh", &HelicopterDataLoad::canFresh);
    type.Method("FreashPartyBusSurface", &HelicopterDataLoad::FreashPartyBusSurface);
    type.Method("FreashPartyBusSurface_Temp_Color", &HelicopterDataLoad::FreashPartyBusSurface_Temp_Color);
}

void HelicopterDataLoad::Start() {
    FreashPartyBusSurface();
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    bus->AddObserver(this, "FreashPartyBusSurface");
    bus->AddObserver(this, "FreashPartyBusSurface_Temp_Color");
}

// An id without a record leaves speed and paint as they are. The paint is applied even when
// isReadData is false, since that flag guards only the speed.
void HelicopterDataLoad::FreashPartyBusSurface() {
    if (!canFresh) return;
    auto record = PartyBus::FindCarRecord(id);
    if (!record) return;
    if (isReadData)
        if (auto* heli = GetComponent<Helicopter>()) heli->maxSpeed = record->speed();
    PartyBus::Fresh_Texture(record->nowpaint(), bodyMat);
}

// Reads temppaint and ignores canFresh. The speed stays untouched, and a later
// FreashPartyBusSurface puts the chosen paint back.
void HelicopterDataLoad::FreashPartyBusSurface_Temp_Color() {
    if (auto record = PartyBus::FindCarRecord(id)) PartyBus::Fresh_Texture(record->temppaint(), bodyMat);
}
