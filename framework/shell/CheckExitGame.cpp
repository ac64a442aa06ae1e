/*
 * Turns a press of Escape into an exit dialog. Update requires a template, offers the key to
 * backKeyFirst and asks CanOpenExitDialog before it calls OpenExitDialog. OpenExitDialog does not
 * repeat the checks on scene, promotions or an open dialog, so a direct or bound call skips them.
 */
#include "framework/shell/CheckExitGame.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "framework/ports/PromotMoreGamesList.h"
#include "framework/ports/PromotSystemManagers.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/SceneLoading.h"

using namespace engine;

PR_REGISTER(CheckExitGame) {
    type.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog);
    type.Field("exitGamePrefab", &CheckExitGame::exitGamePrefab);
    type.Method("OpenExitDialog", &CheckExitGame::OpenExitDialog);
}

bool CheckExitGame::CanOpenExitDialog() const {
    // Applies to a scene whose name contains "Loading" anywhere, not just to one exact name.
    if (Contains(SceneLoading::GetCurrentSceneName(), "Loading")) return false;
    // The handle goes empty when the dialog is destroyed, which allows the next one.
    if (exitGameInstance.get()) return false;
    if (PromotSystem::PromotSystemManagers::InShowingInterstitalTypePromotItem()) return false;
    if (PromotSystem::PromotSystemManagers::InShowingPromotMoregames()) return false;
    if (PromotSystem::PromotMoreGamesList::InShowingPromotMoregameList()) return false;
    return true;
}

GameObject* CheckExitGame::OpenExitDialog() {
    if (!exitGamePrefab) return nullptr;
    if (showAdaBeforeDialog)
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(PromotSystem::InterstitialAdPosition::ExitDialog, false);
    GameObject* dialog = Instantiate(exitGamePrefab);
    if (!dialog) return nullptr;
    dialog->set_name(kDialogName);
    exitGameInstance = dialog;
    return dialog;
}

void CheckExitGame::Update() {
    if (!exitGamePrefab) {
        // Reported once per checker: the key stays dead, the log stays readable.
        if (!reportedMissingPrefab_) {
            reportedMissingPrefab_ = true;
            Log::Error(name() + " --> Null ExitGame Prefab", this);
        }
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // Asked before CanOpenExitDialog, so a higher layer can use the key even where the dialog is
    // not allowed.
    if (backKeyFirst && backKeyFirst()) return;
    if (!CanOpenExitDialog()) return;
    OpenExitDialog();
}
