/*
 * Fills a driver card from a vehicle record, one labelled text per fact, and skips the texts whose
 * handles are unset.
 */
#include "meta/garage/PlayerInfoWindows.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "meta/garage/DriverPortrait.h"

PR_REGISTER(PlayerInfoWindows) {
    type.Field("headImage", &PlayerInfoWindows::headImage);
    type.Field("nameText", &PlayerInfoWindows::nameText);
    type.Field("fromText", &PlayerInfoWindows::fromText);
    type.Field("ageText", &PlayerInfoWindows::ageText);
}

using namespace engine;

void PlayerInfoWindows::LoadData(const GDECarData& record) {
    // The size is set after the portrait is in place because it follows the sprite, and only when
    // an image comes back.
    if (Image* head = ShowDriverPortrait(headImage.get(), record)) head->SetNativeSize();
    if (Text* t = nameText.get()) t->set_text("Name:" + record.playerName());
    if (Text* t = fromText.get()) t->set_text("From:" + record.comefrom());
    if (Text* t = ageText.get()) t->set_text("Age:  " + std::to_string(record.age()));
}
