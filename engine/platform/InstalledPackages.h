#pragma once
// The device's package manager as a local stand-in: which other games are installed. It answers
// the one question the game asks, whether a package has a launch intent, from a list of package
// ids that is empty unless set: tests set it, and the app fills it from the settings in developer
// runs only (offer-wall coins depend on it, so a normal run never claims an installed game).
// Both platform branches ask it.
#include <string>
#include <vector>

namespace engine {

class InstalledPackages {
public:
    // Whether `packageId` has a launch intent (an installed, startable app): an exact match of a
    // listed id. Throws std::runtime_error with the set message while a test makes the call fail.
    // Every call counts, failing ones too.
    static bool HasLaunchIntent(const std::string& packageId);
    static int queryCount();

    static void Set(const std::vector<std::string>& packageIds);
    static const std::vector<std::string>& List();
    static void SetQueryFailure(const std::string& message);  // empty: the call answers

    // Empty list, no failure, count 0 (tests).
    static void Reset();
};

}  // namespace engine
