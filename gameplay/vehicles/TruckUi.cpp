/*
 * Holds the panel's parts for other code and keeps the four per-layout button groups in step. The
 * first button of a group is its master: a state given only to a copy lasts until the next Update.
 */
#include "gameplay/vehicles/TruckUi.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(TruckUi) {
    type.Field("twoFlashButton", &TruckUi::twoFlashButton);
    type.Field("leftFlashButton", &TruckUi::leftFlashButton);
    type.Field("rightFlashButton", &TruckUi::rightFlashButton);
    type.Field("carLightButton", &TruckUi::carLightButton);
    type.Field("wiperButton", &TruckUi::wiperButton);
    type.Field("engineButton", &TruckUi::engineButton);
    type.Field("trumpetButton", &TruckUi::trumpetButton);
    type.Field("carRunDir", &TruckUi::carRunDir);
    type.Field("speedArrow", &TruckUi::speedArrow);
    type.Field("rpmArrow", &TruckUi::rpmArrow);
    type.Field("waterArrow", &TruckUi::waterArrow);
    type.Field("biao", &TruckUi::biao);
    type.Field("ambulanceLightButton", &TruckUi::ambulanceLightButton);
    type.Field("speedText", &TruckUi::speedText);
    type.Field("dirText", &TruckUi::dirText);
}

namespace {

// States 1, 0, 1 lead to a single ChangeTo(1), on the second button; the comparison spares
// matching copies from having sprite and visibility set every frame. A group that is empty or has
// no first button is left alone, and unset copies are skipped.
void FollowFirst(const std::vector<Handle<TwoStateButton>>& copies) {
    if (copies.empty()) return;
    TwoStateButton* first = copies.front().get();
    if (!first) return;
    for (size_t i = 1; i < copies.size(); ++i)
        if (TwoStateButton* b = copies[i].get(); b && b->stateId != first->stateId) b->ChangeTo(first->stateId);
}

}  // namespace

void TruckUi::Update() {
    FollowFirst(twoFlashButton);
    FollowFirst(leftFlashButton);
    FollowFirst(rightFlashButton);
    FollowFirst(carLightButton);
}
