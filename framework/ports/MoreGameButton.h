#pragma once
// A "more games" button and the static entry the game's screens call. A button object carries
// its settings as fields and binds its click to the registered method "OpenMoreGames".
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "framework/ports/MoreGameDialogType.h"

class MoreGameButton : public engine::MonoBehaviour {
    PR_TYPE(MoreGameButton, engine::MonoBehaviour)
public:
    bool showPublisherPage = false;
    MoreGameDialogType dialogType = MoreGameDialogType::TapSperatorMoreGame;
    std::string analyticsKeyWord;

    // Counts keyWrod + " tap times {0}" when the key word is not empty, then opens the
    // publisher's store page (always with publisherPageFlag, or while the promotion client has
    // no game list) or the promoted-games window of `dialogType`. Forwards to the service hub.
    static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    // The button's click: OpenMoreGames with this button's fields.
    void OpenMoreGames();
};
