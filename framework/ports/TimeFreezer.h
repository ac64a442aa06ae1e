#pragma once
// Holds a time-freeze lock while enabled: always, or only in scenes whose name contains one of
// the keywords (compared in upper case).
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

class TimeFreezer : public engine::MonoBehaviour {
    PR_TYPE(TimeFreezer, engine::MonoBehaviour)
public:
    bool alwaysFreeze = false;
    bool alwaysUnFreeze = false;
    std::vector<std::string> freezeTimeSceneKeywords;

    void OnEnable() override;
    void OnDisable() override;
    // Take or release this object's lock unconditionally (buttons, closing screens).
    void FreezeTime();
    void UnFreezeTime();
    bool SceneMatches() const;
};
