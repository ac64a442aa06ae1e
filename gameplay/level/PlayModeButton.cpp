/*
 * Checks a button's mode number, stores it as the current mode, passes it to the game
 * configuration and then loads the play scene.
 */
#include "gameplay/level/PlayModeButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/ModeInfo.h"
#include "framework/shell/Loading.h"

using namespace engine;

PR_REGISTER(PlayModeButton) {
    type.Field("modeType", &PlayModeButton::modeType);
    type.Field("sceneName", &PlayModeButton::sceneName);
    type.Field("loadingScene", &PlayModeButton::loadingScene);
    type.Method("Go", &PlayModeButton::Go);
}

void PlayModeButton::Go() {
    // Checked before the cast, since static_cast would let 3 or -1 through as a mode.
    if (modeType < 0 || modeType > 2) {
        Log::Error("PlayModeButton: no mode " + std::to_string(modeType) + "; staying here", gameObject());
        return;
    }
    const auto mode = static_cast<ModeTypes>(modeType);
    // Both mode calls precede the load, so the new scene finds the mode already set.
    ModeInfo::GetSington()->set_nowModeType(mode);
    GameConfiguration::AgreeWithMode(mode);
    Loading::LoadScene(sceneName, loadingScene);
}
