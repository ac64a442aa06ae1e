#pragma once
// A paint or wheel cell of the garage: shows its item with its lock. A click offers the item's
// purchase while it is locked and then announces it on the bus ("ChangeColor" for a paint,
// "ChangeWheel" for a wheel) with the cell as sender; the garage previews or commits it.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "framework/data/GDEItemData.h"
#include "meta/garage/ItemType.h"

class Garage;

class CarItemsView : public engine::RecyclingCellView {
    PR_TYPE(CarItemsView, engine::RecyclingCellView)
public:
    static constexpr const char* kNotEnoughCash = "Not enough cash!\nDo you wanna buy some?";

    std::shared_ptr<GDEItemData> _data;
    engine::Handle<engine::Image> view;
    engine::Handle<engine::GameObject> lockObj;
    ItemType type = ItemType::paint;
    engine::Handle<Garage> garage;
    int number = 0;
    int _number = 0;

    void SetData(std::shared_ptr<GDEItemData> record);
    void SetLock(bool flag);
    void RefreshCellView() override;
    // The cell was picked: announce the item (after opening or closing the purchase offer).
    void OnClick();
    // Centres the cell on its carousel, then lets the garage act on it.
    void OnClick_Jump();
    // Coins: pays and unlocks, or the not-enough dialog whose "no" runs OnClick again. An item
    // already owned is not charged twice.
    void BuyYes();
    // The advertisement paid: unlock without coins.
    void WatchBuyOk();
    void GoShop();

private:
    void Unlocked();
};
