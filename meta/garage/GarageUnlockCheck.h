#pragma once
// The garage's red dots: something of the shown page can be had now. Paints, tyres and the
// upgrade light only with a rewarded advertisement ready (coins are not considered for them) and
// an owned vehicle; the buy dot lights for a locked vehicle the coins can buy (a kind offering
// coins) or an advertisement can unlock (a kind offering it). Refreshed every freshInterval
// seconds, the first time on the first frame.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEUserDataData.h"

class Garage;

class GarageUnlockCheck : public engine::MonoBehaviour {
    PR_TYPE(GarageUnlockCheck, engine::MonoBehaviour)
public:
    engine::Handle<Garage> targetGarage;
    engine::Handle<engine::GameObject> paintUnlockAvailable, tyreUnlockAvailable, upgradeAvailable, buyCarAvailable;
    float freshInterval = 0.2f;
    float freshLeftTime = 0;
    int preCoinCount = -1;
    std::shared_ptr<GDEUserDataData> userData;
    std::shared_ptr<GDECarData> preCarData;

    void Update() override;
    void Refresh();
};
