#pragma once
// The exit dialog: quit, close, or open the more-games page. Every display and tap is counted
// for analytics ("exit page display times {0}", "exit page exit tap times {0}", ...).
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "framework/ports/MoreGameDialogType.h"

class ExitGame : public engine::MonoBehaviour {
    PR_TYPE(ExitGame, engine::MonoBehaviour)
public:
    std::string menuAnalyticsName = "exit page";
    bool moreGamesPublisherPageFlag = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    // Saves the preference store, logs "Application.Quit ();" and asks the loop to end after
    // this frame.
    static void QuitGame();

    void Yes();
    void No();
    void ShowMoreGame();

    void Start() override;

private:
    void CountTap(const std::string& word) const;
};
