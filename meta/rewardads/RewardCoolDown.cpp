/*
 * Keeps the cool-down entirely in PlayerPrefs. CountReward can only close watching; opening it
 * again takes SetCanWatch(true).
 */
#include "meta/rewardads/RewardCoolDown.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "meta/clock/ClockTime.h"

using engine::PlayerPrefs;

// With nothing saved yet, watching is allowed.
bool RewardCoolDown::CanWatch() const { return PlayerPrefs::GetInt(CanWatchKey(), 1) == 1; }

void RewardCoolDown::SetCanWatch(bool can) const { PlayerPrefs::SetInt(CanWatchKey(), can ? 1 : 0); }

bool RewardCoolDown::ReadLastTime(double& out) const {
    const std::string text = PlayerPrefs::GetString(LastReTimeKey(), "");
    if (auto v = ClockTime::Parse(text)) {
        out = *v;
        return true;
    }
    engine::Log::Warning("Saved " + LastReTimeKey() + " '" + text + "' is not a clock time; the wait ends");
    return false;
}

bool RewardCoolDown::CountReward(int watchTimes) const {
    // Rewritten at every reward, so the wait runs from the last one.
    PlayerPrefs::SetString(LastReTimeKey(), ClockTime::ToText(ClockTime::Now() + waitTime));
    const int times = PlayerPrefs::GetInt(CanWatchTimesKey(), 0) + 1;
    // With watchTimes 3, the first two rewards store 1 and 2 and return false; the third closes
    // watching and resets the count. A watchTimes of 1 or less closes it at once.
    if (times < watchTimes) {
        PlayerPrefs::SetInt(CanWatchTimesKey(), times);
        return false;
    }
    PlayerPrefs::SetInt(CanWatchKey(), 0);
    PlayerPrefs::SetInt(CanWatchTimesKey(), 0);
    return true;
}

double RewardCoolDown::Remaining(double lastTime) const { return ClockTime::Until(lastTime, waitTime); }
