#pragma once
// A button handler for plain scene changes through the loading scene:
//   "onClick": [{"target": {"ref": "Canvas/Play", "component": "SceneChangeButton"}, "method": "Go"}]
#include <string>

#include "engine/core/MonoBehaviour.h"

class SceneChangeButton : public engine::MonoBehaviour {
    PR_TYPE(SceneChangeButton, engine::MonoBehaviour)
public:
    std::string sceneName;
    std::string loadingScene = "Loading";

    // Loading::LoadScene(sceneName, loadingScene).
    void Go();
    // The same to another scene.
    void GoTo(const std::string& scene);
};
