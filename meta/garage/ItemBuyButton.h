#pragma once
// An item button of the older item list (ItemListCtrl): a paint, wheel or board with its lock and
// price. No screen of the game shows it yet.
//
// Owned: the paint colour, the wheel icon "Icon/" + icon or the board icon "Icon/Installed", the
// button at full brightness, no lock. Locked: the colour at half brightness, the button grey,
// lock and price shown. A click plays "Menu_Click01"; an owned item is announced on the bus
// ("ChangeColor", "ChangeWheel", "ChangeBoard", the button as sender); a locked paint or wheel
// opens the coins-or-advertisement dialog, whose answers are BuyYes and SuccedWatchADs.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/GDEItemData.h"

class ItemBuyButton : public engine::MonoBehaviour {
    PR_TYPE(ItemBuyButton, engine::MonoBehaviour)
public:
    enum class ItemKind { wheel = 0, paint = 1, board = 2 };
    static constexpr const char* kNotEnoughCash = "Not enough cash!\nDo you want to buy some?";
    // Not a scene of the build: a tap on the shop answer ends in the shell's fallback scene.
    static constexpr const char* kShopScene = "Shop";

    ItemKind type = ItemKind::paint;
    std::shared_ptr<GDEItemData> _data;
    engine::Handle<engine::Image> view;         // the colour or the icon
    engine::Handle<engine::Image> buttonImage;  // the button's own image
    engine::Handle<engine::GameObject> lockObj;
    engine::Handle<engine::Text> priceText;

    void LoadData(std::shared_ptr<GDEItemData> item);
    void Refresh();
    void OnClick();
    // Coins: pays and unlocks, or the not-enough dialog. An item owned already is not charged.
    void BuyYes();
    // The advertisement paid: unlocks without coins.
    void SuccedWatchADs();
    void GoShop();

private:
    void Unlocked();
    void Announce();
};
