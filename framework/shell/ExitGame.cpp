/*
 * Handles the three buttons of a dialog, each of which first logs a tap through CountTap and then
 * acts. Yes goes on to QuitGame, while the other two end by destroying the dialog's object.
 * QuitGame is static and needs no dialog, so other code can quit the same way.
 */
#include "framework/shell/ExitGame.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/MoreGameButton.h"

using namespace engine;

PR_REGISTER(ExitGame) {
    type.Field("menuAnalyticsName", &ExitGame::menuAnalyticsName);
    type.Field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag);
    type.Field("dialogType", &ExitGame::dialogType);
    type.Method("Yes", &ExitGame::Yes);
    type.Method("No", &ExitGame::No);
    type.Method("ShowMoreGame", &ExitGame::ShowMoreGame);
}

void ExitGame::QuitGame() {
    // Progress first: whatever the platform does after the quit request, nothing is lost.
    PlayerPrefs::Save();
    Log::Info("Application.Quit ();");
    Engine::Get().RequestQuit();
}

void ExitGame::Start() { AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}"); }

void ExitGame::CountTap(const std::string& word) const {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + word + " tap times {0}");
}

void ExitGame::Yes() {
    // Counted first, so the tap is logged before QuitGame saves the preferences and asks the loop
    // to end.
    CountTap("exit");
    QuitGame();
}

void ExitGame::No() {
    CountTap("close");
    Destroy(gameObject());
}

void ExitGame::ShowMoreGame() {
    CountTap("moregames");
    MoreGameButton::OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
    // Destroys the whole dialog object, not just this component.
    Destroy(gameObject());
}
