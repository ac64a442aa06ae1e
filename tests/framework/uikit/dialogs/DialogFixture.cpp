/*
 * Registers the recorder's methods under the names replies are sent by.
 */
#include "tests/framework/uikit/dialogs/DialogFixture.h"

PR_REGISTER(ReplyRecorder) {
    type.Method("BuyYes", &ReplyRecorder::BuyYes);
    type.Method("NoThanks", &ReplyRecorder::NoThanks);
    type.Method("WatchBuyOk", &ReplyRecorder::WatchBuyOk);
}
