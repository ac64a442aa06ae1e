/*
 * Lets a button click and a direct static call reach the same more-games request on the service
 * hub.
 */
#include "framework/ports/MoreGameButton.h"

#include "engine/core/FieldCodec.h"
#include "framework/ports/SDKManager.h"

PR_REGISTER(MoreGameButton) {
    type.Field("showPublisherPage", &MoreGameButton::showPublisherPage);
    type.Field("dialogType", &MoreGameButton::dialogType);
    type.Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord);
    // The cast selects the overload without parameters; the bare name would be ambiguous with the
    // static one.
    type.Method("OpenMoreGames", static_cast<void (MoreGameButton::*)()>(&MoreGameButton::OpenMoreGames));
}

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    SDKManager::Instance()->OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
}

void MoreGameButton::OpenMoreGames() { OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord); }
