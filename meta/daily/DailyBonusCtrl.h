#pragma once
// The older five-day window (nothing opens it): at start it waits 1 s out of sight, then marks
// the days taken so far and plays today's reward once per day. Its own key "DailyBouns" holds
// the last rewarded index; "NowDay" is shared with the daily row.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"

class DayItem;

class DailyBonusCtrl : public engine::MonoBehaviour {
    PR_TYPE(DailyBonusCtrl, engine::MonoBehaviour)
public:
    static constexpr const char* kIndexKey = "DailyBouns";
    static constexpr float kShowDelay = 1;

    std::vector<engine::Handle<DayItem>> list;
    int days = 5;
    engine::Handle<engine::Button> closeButton;

    void Refresh();
    static bool IsGot();
    void Close();
    void Start() override;
};
