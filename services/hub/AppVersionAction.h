#pragma once
// Run-once actions tied to an application version: each runs on the first start that has it
// and never again ("VersionAction (<name>:<code>)" holds 1 once it has been started; the key is
// stored before the action runs, so a failing action is not tried again). The object
// "AppVersionAction" is made by the service hub in the first scene and runs the list when it
// starts. The shipped list is empty.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

class AppVersionAction : public engine::MonoBehaviour {
    PR_TYPE(AppVersionAction, engine::MonoBehaviour)
public:
    struct VersionAction {
        std::string versionName;
        std::string versionCode;
        std::function<void()> additionAction;
        std::string prefsKey() const { return "VersionAction (" + versionName + ":" + versionCode + ")"; }
        static void CheckAndInvoke(const std::vector<VersionAction>& list);
    };

    // Builds the list (the shipped one is empty) and runs it.
    void SetVersionActions();
    void VersionCode_1_Action() {}
    void VersionCode_2_Action() {}

    // Tests: the list SetVersionActions builds instead of the shipped one; nullopt restores it.
    static void SetListForTests(std::optional<std::vector<VersionAction>> list);

    void Start() override;

private:
    static inline std::optional<std::vector<VersionAction>> testList_;
};
