#pragma once
// The game's day item: its normal and advert amounts as "+n" texts whose pops fly to the coin
// counter, the taken / advert / today looks, and a sound when its reward event runs. A claim
// calls back when its pop lands (the normal pop's animTime, 2 s for the advert's) through the
// deferred credit: leaving the scene first completes the claim at once.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ports/GetRewardAnim.h"
#include "meta/daily/OneDayItem.h"

class CoinItem : public OneDayItem {
    PR_TYPE(CoinItem, OneDayItem)
public:
    static constexpr float kAdsRewardTime = 2;
    static constexpr const char* kTodayText = "Today";

    engine::Handle<engine::GameObject> nomalRewardShow, ADRewardShow, hasGotRewardShow;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Handle<engine::AudioSource> getRewardsAudio;  // made at creation
    engine::Handle<engine::Text> nomalReward, ADReward;
    engine::Handle<engine::Image> icon;
    engine::Handle<GetRewardAnim> nomalRewardAnim, ADsRewardAnim;
    engine::Handle<engine::Text> dayText;

    void Awake() override { Int(); }
    void Int() override;
    void GetNomalReward(std::function<void()> callBack) override;
    void GetADsReward(std::function<void()> callBack) override;
    void SetGetNomalReward(bool) override {}
    void SetWatchAds() override;
    void SetToHasGet() override;
    void SetTodayChoosed() override;
    void InvokeRewardEvent(bool nomalReward, bool watchAdsReward) override;
};
