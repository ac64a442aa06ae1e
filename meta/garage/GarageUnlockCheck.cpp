/*
 * Polls the shown garage page on a countdown and turns four marker objects on or off. Update runs
 * the countdown and calls Refresh, which restarts it, takes the shown vehicle, the coin balance
 * and the advertisement state once, and derives all four markers from that one reading. The paint,
 * tyre and upgrade markers look at the current vehicle, the buy marker at the whole page.
 */
#include "meta/garage/GarageUnlockCheck.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "framework/data/Main.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/SDKManager.h"
#include "meta/garage/Garage.h"
#include "meta/unlock/UnlockTypePanel.h"

PR_REGISTER(GarageUnlockCheck) {
    type.Field("targetGarage", &GarageUnlockCheck::targetGarage);
    type.Field("paintUnlockAvailable", &GarageUnlockCheck::paintUnlockAvailable);
    type.Field("tyreUnlockAvailable", &GarageUnlockCheck::tyreUnlockAvailable);
    type.Field("upgradeAvailable", &GarageUnlockCheck::upgradeAvailable);
    type.Field("buyCarAvailable", &GarageUnlockCheck::buyCarAvailable);
    type.Field("freshInterval", &GarageUnlockCheck::freshInterval);
    type.Method("Refresh", &GarageUnlockCheck::Refresh);
}

using namespace engine;

namespace {
bool AnyLocked(const GDERefList<GDEItemData>& items) {
    // Null entries are skipped, so an empty list or one of nulls counts as having nothing locked.
    for (const auto& item : items)
        if (item && !item->isunlcok()) return true;
    return false;
}
std::string KindName(const GDECarData& car) {
    const auto kind = car.unlockType();
    return kind ? kind->Key() : std::string();
}
}  // namespace

void GarageUnlockCheck::Update() {
    // A negative countdown stops the polling. With 0.2 left and frames of 0.06 s the values run
    // 0.14, 0.08, 0.02, -0.04, and the fourth frame refreshes.
    if (freshLeftTime < 0) return;
    freshLeftTime -= Time::deltaTime();
    if (freshLeftTime <= 0) Refresh();
}

void GarageUnlockCheck::Refresh() {
    // Restarted before the early return below; otherwise a missing garage would leave the
    // countdown negative and Update would never try again.
    freshLeftTime = freshInterval;
    Garage* garage = targetGarage.get();
    if (!garage) return;
    userData = Main::Sington()->GetUserData();
    preCarData = garage->GetNowCar();
    preCoinCount = userData->money();
    SDKManager* hub = SDKManager::Instance();
    const bool advert = hub && hub->IsRewardAdReady();
    // False without a vehicle, which also keeps the three markers below from dereferencing a null
    // record.
    const bool owned = preCarData && preCarData->isunlcok();
    ObjectActivation::ToggleOjectActive(paintUnlockAvailable.get(), advert && owned && AnyLocked(preCarData->paint_list()));
    ObjectActivation::ToggleOjectActive(tyreUnlockAvailable.get(), advert && owned && AnyLocked(preCarData->wheel_list()));
    ObjectActivation::ToggleOjectActive(upgradeAvailable.get(), advert && owned && preCarData->nowLevel() != Garage::kMaxLevel);
    bool buy = false;
    for (const auto& car : garage->cars()) {
        if (!car || car->isunlcok()) continue;
        const std::string kind = KindName(*car);
        // A price equal to the balance counts as affordable: 500 coins light the marker for a
        // vehicle costing 500.
        if ((preCoinCount >= car->money() && UnlockTypePanel::CoinUnlockAvailable(kind)) ||
            (advert && UnlockTypePanel::WatchUnlockAvailable(kind)))
            buy = true;
    }
    ObjectActivation::ToggleOjectActive(buyCarAvailable.get(), buy);
}
