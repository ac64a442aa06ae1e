/*
 * Fills a driver's badge from a vehicle record, leaving out whichever text handles are unset.
 */
#include "meta/garage/InGamePlayerIdu.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "meta/garage/DriverPortrait.h"

PR_REGISTER(InGamePlayerIdu) {
    type.Field("headImage", &InGamePlayerIdu::headImage);
    type.Field("nameText", &InGamePlayerIdu::nameText);
    type.Field("nameText2", &InGamePlayerIdu::nameText2);
    type.Field("infoText", &InGamePlayerIdu::infoText);
}

using namespace engine;

void InGamePlayerIdu::LoadData(const GDECarData& record) {
    ShowDriverPortrait(headImage.get(), record);
    for (Text* t : {nameText.get(), nameText2.get()})
        if (t) t->set_text(record.playerName());
    // Age and town share one text split by a line break: 31 and Leeds give "Age:31", then
    // "From:Leeds".
    if (Text* t = infoText.get()) t->set_text("Age:" + std::to_string(record.age()) + "\nFrom:" + record.comefrom());
}
