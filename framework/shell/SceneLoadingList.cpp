/*
 * Supplies the scene switcher's names, asking SceneManager for the build list at call time when
 * none are configured.
 */
#include "framework/shell/SceneLoadingList.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"

PR_REGISTER(SceneLoadingList) {
    type.Field("sceneList", &SceneLoadingList::sceneList);
}

std::vector<std::string> SceneLoadingList::Scenes() const {
    return sceneList.empty() ? engine::SceneManager::BuildList() : sceneList;
}
