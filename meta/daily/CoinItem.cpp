/*
 * Shows one day of the bonus row and plays its claims. Int prepares the pops, the looks and the
 * sound; a claim starts its pop and hands the callback to DeferredCredit, and InvokeRewardEvent
 * adds the sound once the reward is due. The look methods only switch objects and text, and store
 * nothing.
 */
#include "meta/daily/CoinItem.h"

#include "engine/core/FieldCodec.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/shell/DeferredCredit.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(CoinItem) {
    type.Field("nomalRewardShow", &CoinItem::nomalRewardShow);
    type.Field("ADRewardShow", &CoinItem::ADRewardShow);
    type.Field("hasGotRewardShow", &CoinItem::hasGotRewardShow);
    type.Field("sound", &CoinItem::sound);
    type.Field("nomalReward", &CoinItem::nomalReward);
    type.Field("ADReward", &CoinItem::ADReward);
    type.Field("icon", &CoinItem::icon);
    type.Field("dayText", &CoinItem::dayText);
}

namespace {
void Show(const Handle<GameObject>& object, bool on) { ObjectActivation::ToggleOjectActive(object.get(), on); }
// The pop is looked up on the same object as its text; without a text there is no pop.
GetRewardAnim* PopOf(Text* text) { return text ? text->gameObject()->GetComponent<GetRewardAnim>() : nullptr; }
}  // namespace

// Each call adds another AudioSource, so this is one-time setup and not a refresh.
void CoinItem::Int() {
    nomalRewardAnim = PopOf(nomalReward.get());
    ADsRewardAnim = PopOf(ADReward.get());
    Show(hasGotRewardShow, false);
    Show(ADRewardShow, false);
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->clip = sound;
    source->loop = false;
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, false);
    getRewardsAudio = source;
}

// The callback waits as long as the pop's own `animTime`; with no pop the wait is 0, so a missing
// animation does not hold back the claim.
void CoinItem::GetNomalReward(std::function<void()> callBack) {
    SetTodayChoosed();
    SetGetNomalReward(false);
    float wait = 0;
    if (GetRewardAnim* pop = nomalRewardAnim.get()) {
        pop->PlayAnim();
        wait = pop->animTime;
    }
    DeferredCredit::After(wait, std::move(callBack));
}

// Unlike the normal claim, the wait is fixed and applies even when there is no pop to play.
void CoinItem::GetADsReward(std::function<void()> callBack) {
    if (GetRewardAnim* pop = ADsRewardAnim.get()) pop->PlayAnim();
    DeferredCredit::After(kAdsRewardTime, std::move(callBack));
}

void CoinItem::SetWatchAds() {
    Show(ADRewardShow, true);
    Show(nomalRewardShow, false);
}

// The normal amount is switched back on because SetWatchAds may have hidden it earlier the same
// day.
void CoinItem::SetToHasGet() {
    Show(hasGotRewardShow, true);
    Show(nomalRewardShow, true);
    Show(ADRewardShow, false);
}

void CoinItem::SetTodayChoosed() {
    if (Text* t = dayText.get()) t->set_text(kTodayText);
}

// The base class's reward event runs first, then the sound.
void CoinItem::InvokeRewardEvent(bool nomal, bool watchAds) {
    OneDayItem::InvokeRewardEvent(nomal, watchAds);
    if (AudioSource* a = getRewardsAudio.get()) a->Play();
}
