/*
 * Walks a list of version actions at Start and uses one PlayerPrefs key per action to skip those
 * already started.
 */
#include "services/hub/AppVersionAction.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

PR_REGISTER(AppVersionAction) {
    type.Method("SetVersionActions", &AppVersionAction::SetVersionActions);
}

void AppVersionAction::VersionAction::CheckAndInvoke(const std::vector<VersionAction>& list) {
    for (const VersionAction& action : list) {
        // Name "1.2" with code "7" gives "VersionAction (1.2:7)". Two entries with the same pair
        // share the key, so the second is skipped even within one pass.
        std::string key = action.prefsKey();
        if (PlayerPrefs::GetInt(key, 0) == 1) {
            Log::Info(key + " Has Been Invoke Addition Action");
            continue;
        }
        PlayerPrefs::SetInt(key, 1);
        // The try sits inside the loop, so an action that throws does not keep the later ones from
        // running.
        try {
            Log::Info(key + " begin Invoke Addition Action");
            if (action.additionAction) action.additionAction();
            Log::Info(key + " end Invoke Addition Action");
        } catch (const std::exception& e) {
            Log::Error(key + " exception Invoke Addition Action : " + e.what());
        } catch (...) {
            Log::Error(key + " exception Invoke Addition Action : unknown exception");
        }
    }
    Log::Info("End VersionAction Checker");
}

void AppVersionAction::SetVersionActions() {
    std::vector<VersionAction> list;  // nothing to run in this version
    // An empty test list still counts as set; only nullopt leaves the shipped list in place.
    if (testList_) list = *testList_;
    VersionAction::CheckAndInvoke(list);
}

void AppVersionAction::SetListForTests(std::optional<std::vector<VersionAction>> list) { testList_ = std::move(list); }

void AppVersionAction::Start() { SetVersionActions(); }
