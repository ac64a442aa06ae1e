#pragma once
// The daily row: each calendar day the player takes today's normal reward once with a button
// and an extra one once for a rewarded advert. Claims on consecutive days walk along `dayList`;
// a missed day starts the row again; after the last day `dayLoop` starts again or stays.
//
// Preference keys: "NowDay" (day of the last claim), "DayNumber" (today's index, -1 before the
// first day), "HasGotReward", "HasGotADsReward", "IsFirstEnter_TodayData", and
// "DailyBonus_CheckedDay": the day the new-day check last ran, so the index moves at most once
// per calendar day however often the panel opens before a claim. A claim of one kind that is
// still landing blocks another of that kind. Days are day-of-year numbers; January 1 follows
// the previous year's last day.
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

class OneDayItem;
class RewardWatchAdButtonItem;

class DailyBonusControl : public engine::MonoBehaviour {
    PR_TYPE(DailyBonusControl, engine::MonoBehaviour)
public:
    enum class loopType { continueLastDay = 0, restart = 1 };
    static constexpr const char* kCheckedDayKey = "DailyBonus_CheckedDay";
    static constexpr const char* kFirstEnterKey = "IsFirstEnter_TodayData";

    loopType dayLoop = loopType::restart;
    std::vector<engine::Handle<OneDayItem>> dayList;
    engine::Handle<RewardWatchAdButtonItem> watchAdToGetMoreReward;
    engine::Handle<engine::Button> getRewardButton;
    std::string NowDay = "NowDay";
    std::string DayNumber = "DayNumber";
    std::string HasGotReward = "HasGotReward";
    std::string HasGotADsReward = "HasGotADsReward";
    // Raised after each stored claim.
    static inline engine::UIEvent<> OnGetReward;

    void OnClickGetRewards();
    void OnClickGetRewards_Delay(float delayTime);
    void GetRewards(bool nomalReward, bool watchAdsReward);
    void OnClickWatchVideo(RewardWatchAdButtonItem* button);
    void FinishWatchAd();
    static bool HasGotNomalReward();
    static bool HasGotAdsReward();
    bool HasGot_NomalReward() const;
    bool HasGot_ADsReward() const;
    // True once per day number: the first call of the day writes the day under
    // "IsFirstEnter_TodayData".
    static bool TodayIsFirstEnterGame();
    void SearchDays();

    // The steps, public for the tests and the panel.
    void CheckNewDay();
    void FreshItems();
    // "DayNumber" clamped into the row (-1 before the first day).
    int DayIndex() const;
    bool claiming(bool nomal) const { return nomal ? nomalClaiming_ : adsClaiming_; }

    void Start() override;

private:
    void Claimed(bool nomal);
    void Scale(engine::Component* c, float s);

    bool nomalClaiming_ = false;
    bool adsClaiming_ = false;
};

PR_ENUM_NAMES(DailyBonusControl::loopType, "continueLastDay", "restart")
