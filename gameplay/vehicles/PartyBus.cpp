/*
 * Dresses a car model from its data record: textures go onto the body and wheel materials,
 * steering angle and top speed onto the CarController. Awake applies the chosen state once and
 * then subscribes to three bus messages. Each handler looks the record up again by CarName, so an
 * edited record takes effect with the next message. Paint and wheel both end in Fresh_Texture,
 * which leaves the material alone when something is missing.
 */
#include "gameplay/vehicles/PartyBus.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(PartyBus) {
    type.Field("body", &PartyBus::body);
    type.Field("wheel", &PartyBus::wheel);
    type.Field("CarName", &PartyBus::CarName);
    type.Field("canFresh", &PartyBus::canFresh);
    type.Method("FreashPartyBusSurface", &PartyBus::FreashPartyBusSurface);
    type.Method("FreashPartyBusSurface_Temp_Paint", &PartyBus::FreashPartyBusSurface_Temp_Paint);
    type.Method("FreashPartyBusSurface_Temp_Wheel", &PartyBus::FreashPartyBusSurface_Temp_Wheel);
}

void PartyBus::Awake() {
    FreashPartyBusSurface();
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    // The bus gets only a name, which matches a method registered above, so the spellings have to
    // stay the same in both places.
    bus->AddObserver(this, "FreashPartyBusSurface");
    bus->AddObserver(this, "FreashPartyBusSurface_Temp_Paint");
    bus->AddObserver(this, "FreashPartyBusSurface_Temp_Wheel");
}

std::shared_ptr<GDECarData> PartyBus::FindCarRecord(const std::string& key) {
    std::shared_ptr<GDECarData> record;
    if (!GDEDataExtensions::TryGetCustom<GDECarData>(key, record)) return nullptr;
    return record;
}

// Levels 0 to 5 pass unchanged, while 7 becomes 5 and -2 becomes 0. The record itself is not
// corrected, so the warning comes back on each refresh.
int PartyBus::UpgradeLevel(const GDECarData& record) {
    const int level = record.nowLevel();
    if (level >= 0 && level <= kMaxUpgradeLevel) return level;
    const int clamped = level < 0 ? 0 : kMaxUpgradeLevel;
    Log::Warning("Vehicle '" + record.Key() + "' has upgrade level " + std::to_string(level) + "; using " +
                 std::to_string(clamped));
    return clamped;
}

void PartyBus::FreashPartyBusSurface() {
    // Also holds back the first refresh from Awake, so such a car keeps its materials and driving
    // values until a preview message arrives.
    if (!canFresh) return;
    auto record = FindCarRecord(CarName);
    if (!record) return;
    Fresh_Paint(record->nowpaint());
    Fresh_Wheel(record->nowwheel());
    // A model without a CarController still gets its textures.
    if (auto* controller = GetComponent<CarController>()) {
        const float level = static_cast<float>(UpgradeLevel(*record));
        // Both values start from the record and not from the controller's current ones, so
        // repeated refreshes do not add up. With handl 30, handlAdd 2 and level 3 the angle is 36
        // every time.
        controller->steerAngle = record->handl() + record->handlAdd() * level;
        controller->maxspeed = record->speed() + record->speedAdd() * level;
    }
}

void PartyBus::FreashPartyBusSurface_Temp_Paint() {
    if (auto record = FindCarRecord(CarName)) Fresh_Paint(record->temppaint());
}

void PartyBus::FreashPartyBusSurface_Temp_Wheel() {
    if (auto record = FindCarRecord(CarName)) Fresh_Wheel(record->tempwheel());
}

void PartyBus::Fresh_Paint(const std::shared_ptr<GDEItemData>& item) { Fresh_Texture(item, body); }

void PartyBus::Fresh_Wheel(const std::shared_ptr<GDEItemData>& item) { Fresh_Texture(item, wheel); }

void PartyBus::Fresh_Texture(const std::shared_ptr<GDEItemData>& item, const std::shared_ptr<Material>& material) {
    if (GDEDataExtensions::IsNullOrEmpty(item) || !material) return;
    const std::string path = kTextureFolder + item->resouce();
    // Record text only ever names a catalogue entry.
    if (!Resources::Exists(path, {".png", ".jpg", ".jpeg"})) {
        Log::Warning("Texture '" + path + "' of item '" + item->Key() + "' is not in the catalogue; the material keeps its texture");
        return;
    }
    auto texture = Resources::Load<Texture>(path);
    // Keeps a placeholder texture from replacing the one now on the material.
    if (!texture || texture->isPlaceholder) return;  // unreadable: the loader has said so
    // The material is held by shared pointer, so everything else using the same one changes too.
    material->set_mainTexture(texture);
}
