/*
 * Runs the daily reward row on stored preferences. Start first settles which day is today's, then
 * wires the buttons and draws the row. Both kinds of claim pass through GetRewards, which asks the
 * day's item to play its part; the item's callback pays and Claimed stores the result and redraws.
 * The in-memory claiming flags cover the time between the request and that callback, when the
 * preferences do not show the claim yet.
 */
#include "meta/daily/DailyBonusControl.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/daily/DailyDay.h"
#include "meta/daily/OneDayItem.h"
#include "meta/rewardads/RewardAdHub.h"
#include "meta/rewardads/RewardWatchAdButtonItem.h"

using namespace engine;

PR_REGISTER(DailyBonusControl) {
    type.Field("dayLoop", &DailyBonusControl::dayLoop);
    type.Field("dayList", &DailyBonusControl::dayList);
    type.Field("watchAdToGetMoreReward", &DailyBonusControl::watchAdToGetMoreReward);
    type.Field("getRewardButton", &DailyBonusControl::getRewardButton);
    type.Method("OnClickGetRewards", &DailyBonusControl::OnClickGetRewards);
    type.Method("OnClickGetRewards_Delay", &DailyBonusControl::OnClickGetRewards_Delay);
    type.Method("FinishWatchAd", &DailyBonusControl::FinishWatchAd);
    type.Method("SearchDays", &DailyBonusControl::SearchDays);
}

void DailyBonusControl::Start() {
    // Must come before FreshItems, which draws from the index and flags that this step may reset.
    CheckNewDay();
    if (RewardWatchAdButtonItem* ad = watchAdToGetMoreReward.get()) {
        // The advert button's callbacks hold a handle, not `this`, so a call after the panel is
        // gone does nothing.
        Handle<DailyBonusControl> self(this);
        ad->finishWatchAdActionButton = [self](RewardWatchAdButtonItem*) {
            if (DailyBonusControl* s = self.get()) s->FinishWatchAd();
        };
        ad->availableActionButton = [self](RewardWatchAdButtonItem* b) {
            if (DailyBonusControl* s = self.get()) s->OnClickWatchVideo(b);
        };
    }
    if (Button* b = getRewardButton.get()) b->onClick().AddListener(this, [this] { OnClickGetRewards(); });
    FreshItems();
}

// -1 is a valid result meaning no day yet, so callers must check before indexing `dayList`. In a
// row of 7, a stored 9 is read as 6; the preference itself is not corrected here.
int DailyBonusControl::DayIndex() const {
    const int last = static_cast<int>(dayList.size()) - 1;
    const int stored = PlayerPrefs::GetInt(DayNumber, -1);
    if (stored < -1 || stored > last) {
        Log::WarningF("DailyBonusControl: \"{}\" {} lies outside the row of {} days", DayNumber, stored, dayList.size());
        return std::clamp(stored, -1, last);
    }
    return stored;
}

void DailyBonusControl::CheckNewDay() {
    const int t = DailyDay::Today();
    const int s = PlayerPrefs::GetInt(NowDay, 0);
    // A claim was already stored today, so its flags and index must stay.
    if (s == t) return;
    // Only claims write "NowDay": without this the check would run from the index it left at
    // every opening of the day and climb the row.
    if (PlayerPrefs::GetInt(kCheckedDayKey, 0) == t) return;
    PlayerPrefs::SetInt(kCheckedDayKey, t);
    // Both flags belong to one day; clearing them opens the new day's two claims.
    PlayerPrefs::SetInt(HasGotReward, 0);
    PlayerPrefs::SetInt(HasGotADsReward, 0);
    const int count = static_cast<int>(dayList.size());
    int b = DayIndex();
    // In a row of 7 standing at index 6, restart sets b to -1, which leads to index 0 below.
    // Otherwise b steps back to 5, so a claim yesterday leads to 6 again and the last day repeats.
    if (count > 0 && b == count - 1) {
        if (dayLoop == loopType::restart) {
            PlayerPrefs::SetInt(DayNumber, -1);
            b = -1;
        } else {
            b = count - 2;
            PlayerPrefs::SetInt(DayNumber, b);
        }
    }
    // `s` is the day of the last claim, not of the last opening, so a day that was opened but not
    // claimed breaks the run. From index 2, a claim yesterday leads to 3 and an older one to 0.
    const bool next = b != -1 && DailyDay::IsNextDay(s, t);
    PlayerPrefs::SetInt(DayNumber, next ? b + 1 : 0);
}

// Scale 0 hides a button while its object stays active.
void DailyBonusControl::Scale(Component* c, float s) {
    if (c) c->transform()->set_localScale(Vector3(s, s, s));
}

// Redraws from the preferences alone, so it can be called again after every change to them.
void DailyBonusControl::FreshItems() {
    const int i = DayIndex();
    const int count = static_cast<int>(dayList.size());
    auto item = [&](int n) -> OneDayItem* { return n >= 0 && n < count ? dayList[n].get() : nullptr; };
    const bool nomal = HasGot_NomalReward();
    const bool ads = HasGot_ADsReward();
    if (nomal || ads) {
        if (OneDayItem* today = item(i)) today->SetGetNomalReward(false);
    }
    // Today counts as taken only when both rewards are. At index 3 with just the normal one
    // claimed, items 0 to 2 are marked and item 3 goes on to show its advert look.
    const int takenUpTo = nomal && ads ? i : i - 1;
    for (int n = 0; n <= takenUpTo; ++n)
        if (OneDayItem* it = item(n)) it->SetToHasGet();
    if (OneDayItem* today = item(i)) {
        today->SetTodayChoosed();
        if (nomal && !ads) today->SetWatchAds();
    }
    Scale(watchAdToGetMoreReward.get(), ads ? 0.0f : 1.0f);
    Scale(getRewardButton.get(), nomal ? 0.0f : 1.0f);
}

void DailyBonusControl::OnClickGetRewards() {
    if (HasGot_NomalReward()) return;
    // The stored flag is set only when the pop lands; until then this one stops a second tap.
    if (nomalClaiming_) return;
    GetRewards(true, false);
    if (Button* b = getRewardButton.get()) b->set_enabled(false);
}

void DailyBonusControl::OnClickGetRewards_Delay(float delayTime) {
    if (HasGot_NomalReward() || nomalClaiming_) return;
    // Held from the tap: a second tap while this one waits claims nothing more.
    nomalClaiming_ = true;
    Scheduler::Get().DelayedCall(this, delayTime, [this] {
        // Released just before the claim because GetRewards refuses while the flag is up;
        // GetRewards raises it again itself.
        nomalClaiming_ = false;
        if (!HasGot_NomalReward()) GetRewards(true, false);
    });
}

// Pass exactly one kind as true: `nomalReward` decides which flag, item method and preference are
// used, and with both set only the normal claim would run.
void DailyBonusControl::GetRewards(bool nomalReward, bool watchAdsReward) {
    if ((nomalReward && nomalClaiming_) || (watchAdsReward && adsClaiming_)) return;
    const int i = DayIndex();
    if (i < 0 || i >= static_cast<int>(dayList.size()) || !dayList[i]) {
        Log::ErrorF("DailyBonusControl: no day item at index {}", i);
        return;
    }
    OneDayItem* item = dayList[i].get();
    (nomalReward ? nomalClaiming_ : adsClaiming_) = true;
    // The callback may run seconds later, so it holds handles that can be tested for a panel or
    // item destroyed meanwhile.
    Handle<DailyBonusControl> self(this);
    Handle<OneDayItem> itemHandle(item);
    auto done = [self, itemHandle, nomalReward] {
        DailyBonusControl* s = self.get();
        OneDayItem* it = itemHandle.get();
        if (!s || !it) return;  // the panel went: nothing recorded, nothing paid
        // The reward event runs before Claimed, so its listeners still find the claim unstored.
        it->InvokeRewardEvent(nomalReward, !nomalReward);  // the claimed kind only
        s->Claimed(nomalReward);
    };
    if (nomalReward) item->GetNomalReward(done);
    else item->GetADsReward(done);
    // Sent once the item has been asked; with a delayed payout the preferences have not changed
    // yet. "FreshCheckState" follows from Claimed when they have.
    NotificationCenter::DefaultCenter()->PostNotification(this, "FreshRedPointSymbol");
}

void DailyBonusControl::Claimed(bool nomal) {
    (nomal ? nomalClaiming_ : adsClaiming_) = false;
    // The preferences are written before the redraw and the two announcements, so FreshItems and
    // the listeners read the new state.
    PlayerPrefs::SetInt(nomal ? HasGotReward : HasGotADsReward, 1);
    // Either kind of claim stores the day, so an advert reward alone also keeps the run of days
    // going.
    PlayerPrefs::SetInt(NowDay, DailyDay::Today());
    FreshItems();
    NotificationCenter::DefaultCenter()->PostNotification(this, "FreshCheckState");
    OnGetReward.Invoke();
}

void DailyBonusControl::OnClickWatchVideo(RewardWatchAdButtonItem* button) { RewardAdHub::Watch(button); }

// Reached through the advert button's finish callback, so the extra reward is requested after the
// advert and not at the tap.
void DailyBonusControl::FinishWatchAd() {
    GetRewards(false, true);
    if (RewardWatchAdButtonItem* ad = watchAdToGetMoreReward.get()) ad->set_enabled(false);
}

// These static forms need no panel but use the fixed key names; the member forms below follow the
// panel's own key strings. The flags are cleared by CheckNewDay, so ask after it has run for the
// day.
bool DailyBonusControl::HasGotNomalReward() { return PlayerPrefs::GetInt("HasGotReward", 0) != 0; }
bool DailyBonusControl::HasGotAdsReward() { return PlayerPrefs::GetInt("HasGotADsReward", 0) != 0; }
bool DailyBonusControl::HasGot_NomalReward() const { return PlayerPrefs::GetInt(HasGotReward, 0) != 0; }
bool DailyBonusControl::HasGot_ADsReward() const { return PlayerPrefs::GetInt(HasGotADsReward, 0) != 0; }

bool DailyBonusControl::TodayIsFirstEnterGame() {
    const int t = DailyDay::Today();
    if (PlayerPrefs::GetInt(kFirstEnterKey, 0) == t) return false;
    PlayerPrefs::SetInt(kFirstEnterKey, t);
    return true;
}

// A position in `dayList` is a day index, so the order in which the children are found becomes the
// order of the days.
void DailyBonusControl::SearchDays() {
    dayList.clear();
    for (OneDayItem* item : gameObject()->GetComponentsInChildren<OneDayItem>(true)) dayList.push_back(item);
}
