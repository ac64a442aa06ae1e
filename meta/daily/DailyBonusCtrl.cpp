/*
 * Gives the day's bonus as the panel opens, with no claim button. Start parks the panel out of
 * view and, after a delay, Refresh works out the day, stores it and triggers the item's reward;
 * then the panel moves into place. Calling Refresh again the same day only marks the items already
 * received.
 */
#include "meta/daily/DailyBonusCtrl.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Scheduler.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/extensions/ObjectActivation.h"
#include "meta/daily/DailyDay.h"
#include "meta/daily/DayItem.h"

using namespace engine;

PR_REGISTER(DailyBonusCtrl) {
    type.Field("list", &DailyBonusCtrl::list);
    type.Field("days", &DailyBonusCtrl::days);
    type.Field("closeButton", &DailyBonusCtrl::closeButton);
    type.Method("Refresh", &DailyBonusCtrl::Refresh);
    type.Method("Close", &DailyBonusCtrl::Close);
}

void DailyBonusCtrl::Start() {
    // Moved far down and not deactivated, so the object stays active while the delayed call is
    // pending.
    transform()->set_localPosition(Vector3(0, -10000, 0));
    if (Button* b = closeButton.get()) b->onClick().AddListener(this, [this] { Close(); });
    Scheduler::Get().DelayedCall(this, kShowDelay, [this] {
        // Refreshing before the move means the row is up to date when it comes into view.
        Refresh();
        transform()->set_localPosition(Vector3(0, 0, 0));
    });
}

void DailyBonusCtrl::Refresh() {
    const int t = DailyDay::Today();
    const int s = PlayerPrefs::GetInt("NowDay", 0);
    // A stored index outside the window is held inside it.
    int a = std::clamp(PlayerPrefs::GetInt(kIndexKey, -1), -1, std::max(days - 1, -1));
    auto item = [this](int n) -> DayItem* { return n >= 0 && n < static_cast<int>(list.size()) ? list[n].get() : nullptr; };
    // Today's bonus is already given, so today's item is marked along with the earlier ones.
    if (s == t) {
        for (int n = 0; n <= a; ++n)
            if (DayItem* d = item(n)) d->SetGot();
        return;
    }
    // With 7 days, index 6 becomes -1, so the next consecutive day starts again at 0. From index 2
    // a consecutive day gives 3; after a gap the index is 0.
    if (a + 1 == days) a = -1;
    int index = 0;
    if (DailyDay::IsNextDay(s, t)) index = a + 1;
    // Stored before the reward is triggered, so a further Refresh today takes the branch above and
    // does not give it twice.
    PlayerPrefs::SetInt("NowDay", t);
    PlayerPrefs::SetInt(kIndexKey, index);
    for (int n = 0; n < index; ++n)
        if (DayItem* d = item(n)) d->SetGot();
    if (DayItem* d = item(index)) d->GetReward();
    if (Button* b = closeButton.get()) {
        // The close button stays hidden for `kShowDelay` after a reward starts; the handle covers
        // a panel destroyed in that time.
        ObjectActivation::ToggleOjectActive(b->gameObject(), false);
        Handle<GameObject> close(b->gameObject());
        Scheduler::Get().DelayedCall(this, kShowDelay, [close] { ObjectActivation::ToggleOjectActive(close.get(), true); });
    }
}

bool DailyBonusCtrl::IsGot() { return PlayerPrefs::GetInt("NowDay", 0) == DailyDay::Today(); }

void DailyBonusCtrl::Close() { Destroy(gameObject()); }
