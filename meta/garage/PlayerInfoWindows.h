#pragma once
// A driver card: the vehicle record's driver portrait ("Icon/" + headimage, at its own size),
// name, home town and age. No screen of the game shows it yet.
//
//   card->LoadData(*car);   // "Name:Tom", "From:Leeds", "Age:  31"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/GDECarData.h"

class PlayerInfoWindows : public engine::MonoBehaviour {
    PR_TYPE(PlayerInfoWindows, engine::MonoBehaviour)
public:
    engine::Handle<engine::Image> headImage;
    engine::Handle<engine::Text> nameText, fromText, ageText;

    void LoadData(const GDECarData& record);
};
