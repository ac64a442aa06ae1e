#pragma once
// One day of the daily row. The base pays nothing itself: it raises `todayReward` or
// `watchADsReward`, which the scene connects to the payout, and calls a claim back at once.
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"

class OneDayItem : public engine::MonoBehaviour {
    PR_TYPE(OneDayItem, engine::MonoBehaviour)
public:
    engine::UIEvent<> todayReward;
    engine::UIEvent<> watchADsReward;

    virtual void Int() {}
    virtual void GetNomalReward(std::function<void()> callBack) {
        if (callBack) callBack();
    }
    virtual void GetADsReward(std::function<void()> callBack) {
        if (callBack) callBack();
    }
    virtual void SetGetNomalReward(bool) {}
    virtual void SetWatchAds() {}
    virtual void SetToHasGet() {}
    virtual void SetTodayChoosed() {}
    virtual void InvokeRewardEvent(bool nomalReward, bool watchAdsReward);
};
