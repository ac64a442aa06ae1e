/*
 * Checks ownership, then the balance, and subtracts the price only when both pass, so a refusal
 * leaves the coins untouched.
 */
#include "meta/garage/ItemCoinPurchase.h"

#include "engine/core/Log.h"
#include "framework/data/Main.h"
#include "framework/uikit/InfoWindowsCtrl.h"

using namespace engine;

bool PayCoinsForItem(GameObject* owner, GDEItemData& item, const std::string& notEnoughCash,
                     const std::string& noFunction) {
    if (item.isunlcok()) {
        Log::Warning("Item " + item.Key() + " is owned already; nothing to buy", owner);
        return false;
    }
    auto player = Main::Sington()->GetUserData();
    // An exact balance is enough: 500 coins pay a price of 500 and leave 0, while 499 open the
    // dialog.
    if (player->money() < item.money()) {
        InfoWindowsCtrl::AddInfo(owner, notEnoughCash, "GoShop", false, noFunction);
        return false;
    }
    player->set_money(player->money() - item.money());
    return true;
}
