/*
 * Follows the rule's clock downwards and takes away the stars in the order 3, 2, 1. Start copies
 * the three thresholds from the level record; Update compares the clock with them and uses
 * showStarFlag to play each loss once. The text shows the threshold that will cost the next star.
 */
#include "gameplay/level/ShowUIStarsContr.h"

#include "engine/core/FieldCodec.h"
#include "framework/data/GDEDataExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/CarParkUICtrl.h"

using namespace engine;

PR_REGISTER(ShowUIStarsContr) {
    type.Field("carParkGameRule", &ShowUIStarsContr::carParkGameRule);
    type.Field("startPoint", &ShowUIStarsContr::startPoint);
    type.Field("endPoint", &ShowUIStarsContr::endPoint);
    type.Field("totalTime", &ShowUIStarsContr::totalTime);
    type.Field("Stars", &ShowUIStarsContr::Stars);
    type.Field("timeFillImage", &ShowUIStarsContr::timeFillImage);
    type.Field("_enable", &ShowUIStarsContr::_enable);
    type.Field("StarText", &ShowUIStarsContr::StarText);
    type.Field("goodtime1", &ShowUIStarsContr::goodtime1);
    type.Field("goodtime2", &ShowUIStarsContr::goodtime2);
    type.Field("goodtime3", &ShowUIStarsContr::goodtime3);
}

// An assigned rule goes before the scene's. Update asks anew in each enabled frame, so a rule that
// appears later is still found.
CarParkGameRule* ShowUIStarsContr::Rule() const {
    if (CarParkGameRule* r = carParkGameRule.get()) return r;
    return CarParkGameRule::single.get();
}

void ShowUIStarsContr::SetStarText(float seconds) {
    if (engine::Text* t = StarText.get()) t->set_text(CarParkUICtrl::MinutesSeconds(seconds));
}

void ShowUIStarsContr::Start() {
    CarParkGameRule* rule = Rule();
    if (!rule) return;
    auto record = rule->currentLevelData();
    if (GDEDataExtensions::IsNullOrEmpty(record)) return;  // the rule has logged it and leaves the level
    totalTime = record->Time();
    // Star 3 is the first to be lost, so its threshold is shown first.
    SetStarText(record->g3st());
    goodtime1 = record->g1st();
    goodtime2 = record->g2st();
    goodtime3 = record->g3st();
}

void ShowUIStarsContr::Update() {
    if (!_enable) return;
    CarParkGameRule* rule = Rule();
    if (!rule) return;
    const float t = rule->time;
    // With thresholds of 10, 20 and 30 s, star 3 survives at exactly 30 and goes at 29, when the
    // text turns to 20. If the clock drops from 35 to 15 in one frame, this block and the next
    // both run, and their order leaves the text at 10.
    if (t < goodtime3 && showStarFlag[2]) {
        SetStarText(goodtime2);
        UITween::ShowTween("ShowStar3");
        showStarFlag[2] = false;
    }
    if (t < goodtime2 && showStarFlag[1]) {
        SetStarText(goodtime1);
        UITween::ShowTween("ShowStar2");
        showStarFlag[1] = false;
    }
    if (t < goodtime1 && showStarFlag[0]) {
        UITween::ShowTween("ShowStar1");
        showStarFlag[0] = false;
    }
}
