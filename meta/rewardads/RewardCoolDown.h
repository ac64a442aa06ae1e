#pragma once
// The cool-down of the rewarded-advertisement buttons that pay a limited number of times
// (WatchAdGetReward, ShopWacthAd), kept in the preference store under a key word prefix:
// "<prefix>CanWatch" (int, 1 while watching is allowed), "<prefix>LastReTime" (end of the wait, in
// ClockTime text) and "<prefix>CanWatchTimes" (rewards since the last wait). The empty prefix is
// the shop's own keys.
#include <string>

struct RewardCoolDown {
    std::string prefix;
    float waitTime = 600;  // seconds after the reward that starts the wait

    std::string CanWatchKey() const { return prefix + "CanWatch"; }
    std::string LastReTimeKey() const { return prefix + "LastReTime"; }
    std::string CanWatchTimesKey() const { return prefix + "CanWatchTimes"; }

    bool CanWatch() const;
    void SetCanWatch(bool can) const;
    // The stored end of the wait; a text that is no clock time ends the wait (warned): nothing.
    bool ReadLastTime(double& out) const;
    // Writes LastReTime = now + waitTime, counts the reward; at `watchTimes` rewards starts the
    // wait (CanWatch 0, count 0) and returns true.
    bool CountReward(int watchTimes) const;
    // Seconds left of a wait ending at `lastTime` (negative once over), across New Year.
    double Remaining(double lastTime) const;
};
