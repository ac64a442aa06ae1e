/*
 * Draws one purchasable item and carries a click through to its unlocking. LoadData keeps the
 * shared record and Refresh paints its state. OnClick either announces an owned item or opens a
 * dialog, whose answers come back through BuyYes or SuccedWatchADs. Both end in Unlocked, which
 * changes the record, redraws and announces the item just as a click on an owned one does.
 */
#include "meta/garage/ItemBuyButton.h"

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/Loading.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "meta/garage/Garage.h"
#include "meta/garage/ItemCoinPurchase.h"

// The names follow the numeric order of the enum values 0, 1, 2; a new kind needs its name at the
// same position.
PR_ENUM_NAMES(ItemBuyButton::ItemKind, "wheel", "paint", "board")

PR_REGISTER(ItemBuyButton) {
    type.Field("type", &ItemBuyButton::type);
    type.Field("view", &ItemBuyButton::view);
    type.Field("buttonImage", &ItemBuyButton::buttonImage);
    type.Field("lockObj", &ItemBuyButton::lockObj);
    type.Field("priceText", &ItemBuyButton::priceText);
    // The dialogs refer to the answer methods by these strings, GoShop from within
    // PayCoinsForItem, so a renamed method needs its string changed there too.
    type.Method("OnClick", &ItemBuyButton::OnClick);
    type.Method("BuyYes", &ItemBuyButton::BuyYes);
    type.Method("SuccedWatchADs", &ItemBuyButton::SuccedWatchADs);
    type.Method("GoShop", &ItemBuyButton::GoShop);
}

using namespace engine;

namespace {
// Opacity per second of the picture fade to the shop: half a second in.
constexpr float kShopFadeSpeed = 2;
}  // namespace

// A null item leaves the previous look in place, and clicks then only play their sound.
void ItemBuyButton::LoadData(std::shared_ptr<GDEItemData> item) {
    _data = std::move(item);
    Refresh();
}

void ItemBuyButton::Refresh() {
    if (!_data) return;
    const bool owned = _data->isunlcok();
    const float brightness = owned ? 1.0f : 0.5f;
    if (Image* image = view.get()) {
        if (type == ItemKind::paint) {
            const GDEColor c = _data->paintcolor();
            // Only the colour channels are dimmed: a red of 0.8 becomes 0.4 while locked, and
            // alpha stays as it is so the swatch does not turn more transparent.
            image->set_color(Color(c.r * brightness, c.g * brightness, c.b * brightness, c.a));
        } else {
            image->set_sprite(Garage::LoadSprite(type == ItemKind::wheel ? "Icon/" + _data->icon() : "Icon/Installed"));
            image->set_color(Color(brightness, brightness, brightness, 1));
        }
    }
    if (Image* button = buttonImage.get()) button->set_color(Color(brightness, brightness, brightness, 1));
    if (GameObject* l = lockObj.get()) l->SetActive(!owned);
    if (Text* price = priceText.get()) {
        price->gameObject()->SetActive(!owned);
        price->set_text(std::to_string(_data->money()));
    }
}

void ItemBuyButton::Announce() {
    const char* message = type == ItemKind::paint ? "ChangeColor" : type == ItemKind::wheel ? "ChangeWheel" : "ChangeBoard";
    NotificationCenter::DefaultCenter()->PostNotification(this, message);
}

void ItemBuyButton::OnClick() {
    AudioManager::PlaySound("Menu_Click01");
    if (!_data) return;
    if (_data->isunlcok()) {
        Announce();
        return;
    }
    // A locked board has no purchase dialog, so the click ends after its sound.
    if (type == ItemKind::board) return;
    const char* question = type == ItemKind::paint ? "Do you wanna unlock this PAINT?" : "Do you wanna unlock this TYRE?";
    InfoWindowsCtrl::AddInfo(gameObject(), question, "BuyYes", false, "", true, static_cast<float>(_data->money()),
                             "SuccedWatchADs");
}

void ItemBuyButton::BuyYes() {
    if (!_data) return;
    // A dialog answered twice, or a covered button reached, is not charged again.
    if (PayCoinsForItem(gameObject(), *_data, kNotEnoughCash)) Unlocked();
}

void ItemBuyButton::SuccedWatchADs() {
    if (!_data) return;
    Unlocked();
}

// The flag is set first because Refresh reads it to remove the lock and price, and whoever
// receives the announcement then finds the item owned.
void ItemBuyButton::Unlocked() {
    _data->set_isunlcok(true);
    Refresh();
    Announce();
    AudioManager::PlaySound("Buy");
}

void ItemBuyButton::GoShop() {
    // An empty result means there is no scene to go to, and the player stays where they are.
    const std::string target = Loading::UsableTarget(kShopScene);
    if (!target.empty()) ChangeScene::StartChange(target, kShopFadeSpeed);
}
