#pragma once
// On every car model: applies the vehicle record's chosen paint and wheel and its
// upgrade-dependent driving values, live and on garage previews, following bus messages:
//   "FreashPartyBusSurface"             chosen paint and wheel; steering angle handl + handlAdd × level
//                                       and top speed speed + speedAdd × level on the car controller
//   "FreashPartyBusSurface_Temp_Paint"  the previewed paint (driving values untouched)
//   "FreashPartyBusSurface_Temp_Wheel"  the previewed wheel
// With `canFresh` false the first is ignored (previews still show). Textures are the catalogue
// entries "CarTex/<item's resouce>"; a missing one is logged and the material keeps its texture.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEItemData.h"

class PartyBus : public engine::MonoBehaviour {
    PR_TYPE(PartyBus, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Material> body;   // receives the paint texture
    std::shared_ptr<engine::Material> wheel;  // receives the wheel texture
    std::string CarName = "car1";             // key of the vehicle record
    bool canFresh = true;

    static constexpr int kMaxUpgradeLevel = 5;

    void Awake() override;

    // Bus messages.
    void FreashPartyBusSurface();
    void FreashPartyBusSurface_Temp_Paint();
    void FreashPartyBusSurface_Temp_Wheel();

    void Fresh_Paint(const std::shared_ptr<GDEItemData>& item);
    void Fresh_Wheel(const std::shared_ptr<GDEItemData>& item);
    // The material's main texture becomes "CarTex/<item.resouce>" when both exist.
    static void Fresh_Texture(const std::shared_ptr<GDEItemData>& item, const std::shared_ptr<engine::Material>& material);

    // The vehicle record of `key`, or null when the store lacks it (the store logs the miss).
    static std::shared_ptr<GDECarData> FindCarRecord(const std::string& key);
    // The record's upgrade level, clamped to 0..5 (logged when it was outside).
    static int UpgradeLevel(const GDECarData& record);

    static constexpr const char* kTextureFolder = "CarTex/";
};
