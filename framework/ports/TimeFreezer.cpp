/*
 * Asks TimeManager to freeze time when the component is enabled and to unfreeze it when disabled,
 * passing its own game object in both calls. Each side acts if its own flag is set or the active
 * scene's name holds a keyword.
 */
#include "framework/ports/TimeFreezer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Text.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(TimeFreezer) {
    type.Field("alwaysFreeze", &TimeFreezer::alwaysFreeze);
    type.Field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze);
    type.Field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords);
    type.Method("FreezeTime", &TimeFreezer::FreezeTime);
    type.Method("UnFreezeTime", &TimeFreezer::UnFreezeTime);
}

bool TimeFreezer::SceneMatches() const {
    Scene* active = SceneManager::GetActiveScene();
    // Both sides are upper-cased, so the keyword "garage" matches a scene named "MainGarage".
    // Without an active scene the name is empty.
    std::string name = ToUpper(active ? active->name() : std::string());
    for (const auto& k : freezeTimeSceneKeywords)
        if (Contains(name, ToUpper(k))) return true;
    return false;
}

void TimeFreezer::OnEnable() {
    if (alwaysFreeze || SceneMatches()) TimeManager::FreezeTime(gameObject());
}

void TimeFreezer::OnDisable() {
    // Judged afresh against the scene active now, which may not be the one OnEnable saw.
    // alwaysFreeze has no say here.
    if (alwaysUnFreeze || SceneMatches()) TimeManager::UnFreezeTime(gameObject());
}

void TimeFreezer::FreezeTime() { TimeManager::FreezeTime(gameObject()); }
void TimeFreezer::UnFreezeTime() { TimeManager::UnFreezeTime(gameObject()); }
