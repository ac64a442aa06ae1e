/*
 * Holds the data of one level button and applies it to whichever of its widgets are assigned. The
 * level and starCount fields must be set before SetUnLock, which draws the number and the star
 * from them; SetLock hides both. The chosen look is independent of the lock and only swaps the
 * background sprite.
 */
#include "meta/levelmap/LevelIcon.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "framework/data/Main.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/shell/Loading.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/shell/SoundSetting.h"

PR_REGISTER(LevelIcon) {
    type.Field("levelText", &LevelIcon::levelText);
    type.Field("lockimage", &LevelIcon::lockimage);
    type.Field("level", &LevelIcon::level);
    type.Field("starCount", &LevelIcon::starCount);
    type.Field("islock", &LevelIcon::islock);
    type.Field("starImage", &LevelIcon::starImage);
    type.Field("choosedbgSprite", &LevelIcon::choosedbgSprite);
    type.Field("nomalbgSprite", &LevelIcon::nomalbgSprite);
    type.Field("bgImage", &LevelIcon::bgImage);
    type.Field("Stars", &LevelIcon::Stars);
    type.Method("OnClick", &LevelIcon::OnClick);
    type.Method("SetLock", &LevelIcon::SetLock);
    type.Method("SetUnLock", &LevelIcon::SetUnLock);
    type.Method("SetChoosed", &LevelIcon::SetChoosed);
    type.Method("SetUnChoosed", &LevelIcon::SetUnChoosed);
}

void LevelIcon::Start() {
    SetUnChoosed();
    NotificationCenter::DefaultCenter()->AddObserver(this, "SetUnChoosed");
}

void LevelIcon::OnClick() {
    SoundSetting::PlaySound("Menu_Click01");
    if (islock) return;
    // Stored before the load is requested, so whatever reads nowlevel in the next scene finds this
    // button's level.
    Main::Sington()->GetUserData()->set_nowlevel(level);
    Loading::LoadScene("ingame", "Loading");
    AnalyticsEvent::LogEventCount("PlayLevel" + std::to_string(level));
}

void LevelIcon::SetLock() {
    islock = true;
    if (lockimage.get()) lockimage->SetActive(true);
    // Hidden by scale, so the object itself stays active; SetUnLock brings it back with scale one.
    if (starImage.get()) starImage->transform()->set_localScale(engine::Vector3(0, 0, 0));
    if (levelText.get()) levelText->set_enabled(false);
}

void LevelIcon::SetUnLock() {
    islock = false;
    if (lockimage.get()) lockimage->SetActive(false);
    if (starImage.get()) starImage->transform()->set_localScale(engine::Vector3(1, 1, 1));
    if (engine::Text* text = levelText.get()) {
        text->set_enabled(true);
        text->set_text(std::to_string(level));
    }
    // One image stands for the whole rating, so at most one is enabled. A starCount of 2 gives
    // index 1, 5 is capped to 3 and gives index 2, and 0 gives -1, which matches no index and
    // leaves them all off.
    const int shown = starCount <= 0 ? -1 : std::min(starCount, 3) - 1;
    for (size_t n = 0; n < Stars.size(); ++n)
        if (engine::Image* star = Stars[n].get()) star->set_enabled(static_cast<int>(n) == shown);
}

void LevelIcon::SetChoosed() {
    if (bgImage.get()) bgImage->set_sprite(choosedbgSprite);
    choosed = true;
}

void LevelIcon::SetUnChoosed() {
    if (bgImage.get()) bgImage->set_sprite(nomalbgSprite);
    choosed = false;
}
