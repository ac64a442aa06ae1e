#pragma once
// The driver's badge: portrait ("Icon/" + headimage), the name twice (a title and a caption) and
// one text "Age:<age>\nFrom:<town>". No screen of the game shows it yet.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/GDECarData.h"

class InGamePlayerIdu : public engine::MonoBehaviour {
    PR_TYPE(InGamePlayerIdu, engine::MonoBehaviour)
public:
    engine::Handle<engine::Image> headImage;
    engine::Handle<engine::Text> nameText, nameText2, infoText;

    void LoadData(const GDECarData& record);
};
