/*
 * Shows one day's reward and pays it after a delay. Awake prepares the sound source and the amount
 * label; after that a caller either puts the item straight into its taken look with SetGot or
 * plays the reward with GetReward. The payment runs in a deferred callback that credits the player
 * first and touches the item only if it still exists.
 */
#include "meta/daily/DayItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Saturating.h"
#include "framework/data/Main.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/shell/DeferredCredit.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(DayItem) {
    type.Field("day", &DayItem::day);
    type.Field("image", &DayItem::image);
    type.Field("money", &DayItem::money);
    type.Field("hasImage", &DayItem::hasImage);
    type.Field("coins", &DayItem::coins);
    type.Field("hideMoney", &DayItem::hideMoney);
    type.Field("sound", &DayItem::sound);
    type.Field("bg", &DayItem::bg);
    type.Field("todayBG", &DayItem::todayBG);
    type.Field("moneyShow", &DayItem::moneyShow);
    type.Field("dayImage", &DayItem::dayImage);
    type.Field("todayImage", &DayItem::todayImage);
}

namespace {
void Show(Component* c, bool on) { ObjectActivation::ToggleOjectActive(c, on); }
void Show(const Handle<GameObject>& g, bool on) { ObjectActivation::ToggleOjectActive(g.get(), on); }
}  // namespace

void DayItem::Awake() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->clip = sound;
    source->loop = false;
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, false);
    audio_ = source;
    if (Text* m = money.get()) m->set_text(hideMoney ? "+???" : "+" + std::to_string(coins));
    if (hideMoney) Show(moneyShow, true);
}

void DayItem::SetGot() {
    if (Text* m = money.get()) m->set_text("");
    Show(image.get(), false);
    Show(hasImage.get(), true);
    Show(moneyShow, false);
}

void DayItem::GetReward() {
    Show(dayImage, false);
    Show(todayImage, true);
    if (Text* d = day.get()) d->set_color(Color(1, 1, 1, 1));
    Handle<DayItem> self(this);
    // The amount is copied now, so the callback can pay it without reading an item that may be
    // gone by then.
    const int paid = coins;
    DeferredCredit::After(kPayDelay, [self, paid] {
        // Without user data the credit is skipped, but the visuals below still play.
        if (auto player = Main::Sington()->GetUserData()) player->set_money(SaturatingAdd(player->money(), paid));
        // The credit comes before this check, so an item destroyed during the delay loses only its
        // visuals.
        DayItem* s = self.get();
        if (!s) return;
        if (Text* m = s->money.get()) m->set_text("+" + std::to_string(paid));
        Show(s->image.get(), false);
        Show(s->hasImage.get(), true);
        if (Animator* a = s->GetComponent<Animator>()) a->SetTrigger("GetCoins");
        if (AudioSource* audio = s->audio_.get()) audio->Play();
        if (Text* d = s->day.get()) d->set_enabled(false);
        if (Image* b = s->bg.get()) b->set_sprite(s->todayBG);
        Show(s->moneyShow, false);
    });
}
