/*
 * Shows one paint or wheel record in a carousel cell and carries a click on it through offer,
 * payment and pick. SetData stores the record and redraws. OnClick_Jump first centres the cell,
 * then Garage::ItemDragEnd calls back into OnClick, which posts the pick that Garage answers.
 * BuyYes and WatchBuyOk are the two answers to the offer, and both end in Unlocked, which posts
 * the same pick again.
 */
#include "meta/garage/CarItemsView.h"

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/widget/WidgetManager.h"
#include "meta/garage/Garage.h"
#include "meta/garage/RepeatedCarousel.h"
#include "meta/garage/ItemCoinPurchase.h"
#include "meta/rewardads/WatchAdToUnlockItem.h"

PR_REGISTER(CarItemsView) {
    type.Field("view", &CarItemsView::view);
    type.Field("lockObj", &CarItemsView::lockObj);
    type.Field("type", &CarItemsView::type);
    type.Field("garage", &CarItemsView::garage);
    type.Field("number", &CarItemsView::number);
    type.Method("OnClick", &CarItemsView::OnClick);
    type.Method("OnClick_Jump", &CarItemsView::OnClick_Jump);
    type.Method("BuyYes", &CarItemsView::BuyYes);
    type.Method("WatchBuyOk", &CarItemsView::WatchBuyOk);
    type.Method("GoShop", &CarItemsView::GoShop);
}

using namespace engine;

void CarItemsView::SetData(std::shared_ptr<GDEItemData> record) {
    _data = std::move(record);
    RefreshCellView();
}

void CarItemsView::SetLock(bool flag) {
    if (GameObject* l = lockObj.get()) l->SetActive(flag);
}

void CarItemsView::RefreshCellView() {
    if (!_data) return;
    SetLock(!_data->isunlcok());
    Image* image = view.get();
    if (!image) return;
    if (type == ItemType::paint) {
        const GDEColor c = _data->paintcolor();
        image->set_color(Color(c.r, c.g, c.b, c.a));
    } else {
        image->set_sprite(Garage::LoadSprite("Icon/" + _data->icon()));
        image->SetNativeSize();
    }
}

void CarItemsView::OnClick() {
    if (!_data) return;
    if (_data->isunlcok()) {
        WatchAdToUnlockItem::CloseInfo();
    } else {
        const std::string info = type == ItemType::paint ? "Do you wanna unlock this paint?" : "Do you wanna unlock this tyre?";
        // The last two strings name methods registered above, so a rename has to be made in both
        // places.
        WatchAdToUnlockItem::AddInfo(gameObject(), info, std::to_string(_data->money()), "BuyYes", "WatchBuyOk");
    }
    // Posted for a locked item too, so the garage previews it while the offer is open.
    NotificationCenter::DefaultCenter()->PostNotification(this, type == ItemType::paint ? "ChangeColor" : "ChangeWheel");
}

void CarItemsView::OnClick_Jump() {
    _number = number;
    // The handle, not a raw pointer, is captured because the cell may be destroyed before the
    // centring ends.
    auto done = [h = Handle<CarItemsView>(this)] {
        CarItemsView* cell = h.get();
        if (!cell) return;
        if (Garage* g = cell->garage.get()) g->ItemDragEnd(cell);
    };
    CentreCarouselCell(*this, std::move(done));
}

void CarItemsView::BuyYes() {
    if (!_data) return;
    // A covered control reached is not charged again; "OnClick" answers the not-enough dialog's no.
    if (PayCoinsForItem(gameObject(), *_data, kNotEnoughCash, "OnClick")) Unlocked();
}

void CarItemsView::WatchBuyOk() {
    if (!_data) return;
    Unlocked();
}

void CarItemsView::Unlocked() {
    // Must precede the notification: Garage::PickItem reads this flag and would otherwise treat
    // the bought item as a mere preview again.
    _data->set_isunlcok(true);
    SetLock(false);
    NotificationCenter::DefaultCenter()->PostNotification(this, type == ItemType::paint ? "ChangeColor" : "ChangeWheel");
    AudioManager::PlaySound("Buy");
}

void CarItemsView::GoShop() {
    if (auto* m = Orvix::Widget::WidgetManager::Instance())
        m->Push(Orvix::Widget::WidgetName::ShopPanel);
}
