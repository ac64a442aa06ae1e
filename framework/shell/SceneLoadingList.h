#pragma once
// The scene names a developer scene switcher offers. An empty list offers the whole build.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

class SceneLoadingList : public engine::MonoBehaviour {
    PR_TYPE(SceneLoadingList, engine::MonoBehaviour)
public:
    std::vector<std::string> sceneList;

    // sceneList, or the build list when it is empty.
    std::vector<std::string> Scenes() const;
};
