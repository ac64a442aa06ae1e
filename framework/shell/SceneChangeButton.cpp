/*
 * Passes a click on to Loading::LoadScene together with this component's loading scene; Go
 * supplies the stored target, GoTo takes one from its caller.
 */
#include "framework/shell/SceneChangeButton.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/Loading.h"

PR_REGISTER(SceneChangeButton) {
    type.Field("sceneName", &SceneChangeButton::sceneName);
    type.Field("loadingScene", &SceneChangeButton::loadingScene);
    type.Method("Go", &SceneChangeButton::Go);
    type.Method("GoTo", &SceneChangeButton::GoTo);
}

void SceneChangeButton::Go() { GoTo(sceneName); }

void SceneChangeButton::GoTo(const std::string& scene) { Loading::LoadScene(scene, loadingScene); }
