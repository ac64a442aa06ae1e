#pragma once
// On every helicopter model: applies the vehicle record's chosen paint and (with `isReadData`)
// its speed as the flight model's speed cap, following bus messages:
//   "FreashPartyBusSurface"              speed cap (no upgrade term) and chosen paint
//   "FreashPartyBusSurface_Temp_Color"   the previewed paint
// With `canFresh` false the first is ignored (the preview still shows).
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

class HelicopterDataLoad : public engine::MonoBehaviour {
    PR_TYPE(HelicopterDataLoad, engine::MonoBehaviour)
public:
    std::string id;                              // key of the vehicle record ("plane1".."plane8")
    bool isReadData = true;
    std::shared_ptr<engine::Material> bodyMat;   // receives the paint texture
    bool canFresh = true;

    void Start() override;

    // Bus messages.
    void FreashPartyBusSurface();
    void FreashPartyBusSurface_Temp_Color();
};
