/*
 * Shows one vehicle cell of the carousel and handles a click on it. SetData stores the record and
 * redraws the lock, icon and gift mark from it; OnClick asks for the cell to be centred and leaves
 * a callback that passes its number to the garage.
 */
#include "meta/garage/BuyCarItemView.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "meta/garage/Garage.h"
#include "meta/garage/RepeatedCarousel.h"
#include "meta/unlock/UnlockTypePanel.h"

PR_REGISTER(BuyCarItemView) {
    type.Field("view", &BuyCarItemView::view);
    type.Field("lockObj", &BuyCarItemView::lockObj);
    type.Field("giftImage", &BuyCarItemView::giftImage);
    type.Field("garage", &BuyCarItemView::garage);
    type.Method("OnClick", &BuyCarItemView::OnClick);
}

using namespace engine;

void BuyCarItemView::SetData(std::shared_ptr<GDECarData> record) {
    _data = std::move(record);
    RefreshCellView();
}

void BuyCarItemView::SetLock(bool flag) {
    if (GameObject* l = lockObj.get()) l->SetActive(flag);
}

void BuyCarItemView::RefreshCellView() {
    if (!_data) return;
    SetLock(!_data->isunlcok());
    if (Image* image = view.get()) {
        // Icon names count from 1, so the record with index 0 loads "Icon/CarIcons/1".
        image->set_sprite(Garage::LoadSprite("Icon/CarIcons/" + std::to_string(_data->Index() + 1)));
        image->SetNativeSize();
        image->transform()->set_localScale(Vector3(0.85f, 0.85f, 0.85f));
    }
    if (GameObject* gift = giftImage.get()) {
        // A record without an unlock type is looked up with an empty key.
        const auto kind = _data->unlockType();
        gift->SetActive(UnlockTypePanel::GiftUnlockAvailable(kind ? kind->Key() : std::string()));
    }
}

void BuyCarItemView::OnClick() {
    // The number is kept from the moment of the click, because the list can refill this cell for
    // another vehicle before the callback runs.
    _number = number;
    auto done = [h = Handle<BuyCarItemView>(this)] {
        BuyCarItemView* cell = h.get();
        if (!cell) return;
        if (Garage* g = cell->garage.get()) g->BuyCarDragEnd(cell->_number);
    };
    CentreCarouselCell(*this, std::move(done));
}
