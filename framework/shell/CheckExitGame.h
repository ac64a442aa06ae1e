#pragma once
// Watches the back key (Escape) in a scene that allows leaving the game and opens the exit
// dialog from its template, at most one at a time. Nothing opens in the loading scene or while
// a house interstitial, the more-games window or the more-games list is on screen. Before the
// dialog it asks for an interstitial at ExitDialog (showAdaBeforeDialog).
//
// A back-key use of a higher layer comes first: `backKeyFirst` (the widget stack installs the
// level map's close) runs before the dialog is considered, and when it used the key nothing opens.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"

class CheckExitGame : public engine::MonoBehaviour {
    PR_TYPE(CheckExitGame, engine::MonoBehaviour)
public:
    static constexpr const char* kDialogName = "ExitGame";
    // True when it used the back key. A plain pointer: set from another library's static
    // initialiser, it must be constant-initialised here.
    static inline bool (*backKeyFirst)() = nullptr;

    bool showAdaBeforeDialog = true;
    std::shared_ptr<engine::Template> exitGamePrefab;
    engine::Handle<engine::GameObject> exitGameInstance;

    // Whether a back-key press now would open the dialog (scene and promotion screens allow it,
    // and none of this checker's dialogs is open).
    bool CanOpenExitDialog() const;
    // Opens the dialog as the back key does; returns it (null when none could be made).
    engine::GameObject* OpenExitDialog();

    void Update() override;

private:
    bool reportedMissingPrefab_ = false;
};
