// The scene's message box from its template: the OK, yes/no and options forms, callbacks run by
// the template's buttons, the rating panel, closing, and a missing template.
#include "engine/core/Log.h"
#include "framework/uikit/MessageBox.h"
#include "tests/framework/uikit/dialogs/DialogFixture.h"

using namespace engine;

namespace {
// A button that is missing counts as not shown, so a false result does not prove that the button
// exists. Only the button's own active flag is read, not that of its parents.
bool Shown(const Handle<Button>& b) { return b && b->gameObject()->activeSelf(); }
}  // namespace

// Answering does not close the box: the same yes callback runs again on the third press. A caller
// that wants the box gone has to call CloseMessageBox itself.
TEST_F(DialogTest, YesNoDialogRunsEachCallbackAndStaysOpen) {
    std::vector<std::string> calls;
    MessageBox::ShowYesNoDialog("Rate us?", "Sure", [&] { calls.push_back("yes"); }, "Later",
                                [&] { calls.push_back("no"); });
    MessageBox* box = MessageBox::Instance();
    ASSERT_NE(box, nullptr);
    Frames(1);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->messageText->text(), "Rate us?");
    EXPECT_EQ(box->yesButtonText->text(), "Sure");
    EXPECT_EQ(box->noButtonText->text(), "Later");
    EXPECT_TRUE(Shown(box->yesButton));
    EXPECT_TRUE(Shown(box->noButton));
    EXPECT_FALSE(Shown(box->okButton));
    EXPECT_FALSE(Shown(box->cancelButton)) << "no cancel without a cancel callback";

    Press(box->yesButton->gameObject());
    Press(box->noButton->gameObject());
    Press(box->yesButton->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no", "yes"}));
    Frames(1);
    EXPECT_EQ(MessageBox::UnSafeInstance(), box) << "open until CloseMessageBox";
}

// An empty no caption turns the call into the OK form: the yes caption and callback move to the ok
// button, and the no callback is dropped even though one was given.
TEST_F(DialogTest, AnEmptyNoCaptionGivesTheOneButtonForm) {
    std::vector<std::string> calls;
    MessageBox::ShowYesNoDialog("Saved.", "Fine", [&] { calls.push_back("ok"); }, "",
                                [&] { calls.push_back("no"); });
    MessageBox* box = MessageBox::Instance();
    Frames(1);
    EXPECT_TRUE(Shown(box->okButton));
    EXPECT_FALSE(Shown(box->yesButton));
    EXPECT_FALSE(Shown(box->noButton));
    EXPECT_EQ(box->okButtonText->text(), "Fine");
    EXPECT_FALSE(box->noAction);
    Press(box->okButton->gameObject());
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(DialogTest, OptionsShowCancelOnlyWithACancelCallback) {
    struct Case {
        bool withCancel;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withCancel);
        std::vector<std::string> calls;
        MessageBox::Action cancel;
        // In the second case the action stays empty, and an empty action is what tells ShowOptions
        // to leave the cancel button out.
        if (c.withCancel) cancel = [&] { calls.push_back("cancel"); };
        MessageBox::ShowOptions("Which camera?", "Near", [&] { calls.push_back("near"); }, "Far",
                                [&] { calls.push_back("far"); }, cancel);
        MessageBox* box = MessageBox::Instance();
        Frames(1);
        EXPECT_EQ(Shown(box->cancelButton), c.withCancel);
        // The no button is pressed first on purpose. The result "far", "near" then shows that the
        // first option sits on the yes button and the second on the no button; pressing in the
        // order of the arguments would hide a swap less clearly.
        Press(box->noButton->gameObject());
        Press(box->yesButton->gameObject());
        if (c.withCancel) Press(box->cancelButton->gameObject());
        std::vector<std::string> expected{"far", "near"};
        if (c.withCancel) expected.push_back("cancel");
        EXPECT_EQ(calls, expected);
        // The options box stays open after a choice, so it is closed here, and the frame lets it
        // go before the next case asks for its own box.
        box->CloseMessageBox();
        Frames(1);
    }
}

TEST_F(DialogTest, ATipWithoutCallbackClosesOnOkAndOneWithACallbackLeavesItToTheCallback) {
    MessageBox::ShowTip("No Ad Available!", "OK", nullptr);
    MessageBox* box = MessageBox::Instance();
    Frames(1);
    Press(box->okButton->gameObject());
    Frames(1);
    // UnSafeInstance is used because it only looks. Instance would create a new box when none is
    // open, and the check could not fail in a useful way.
    EXPECT_EQ(MessageBox::UnSafeInstance(), nullptr);
    EXPECT_EQ(CountLive<MessageBox>(), 0);

    int pressed = 0;
    MessageBox::ShowTip("Saved.", "OK", [&] {
        ++pressed;
        // With a callback the ok button no longer closes the box by itself. While the callback
        // runs the box is still open, so Instance returns this box and not a fresh one.
        MessageBox::Instance()->CloseMessageBox();
    });
    MessageBox* second = MessageBox::Instance();
    EXPECT_NE(second, nullptr);
    Frames(1);
    Press(second->okButton->gameObject());
    EXPECT_EQ(pressed, 1);
    Frames(1);
    EXPECT_EQ(CountLive<MessageBox>(), 0);
    // The next use makes a new box.
    MessageBox::ShowTip("Again", "OK", nullptr);
    EXPECT_EQ(CountLive<MessageBox>(), 1);
}

// The box holds two roots, one for text and one for the stars, and a show call turns one on and
// the other off. The switch back takes effect inside ShowTip, on the same box and without a frame
// passing.
TEST_F(DialogTest, TheRatingPanelReplacesTheTextDialogUntilTheNextShow) {
    MessageBox::ShowRatepanel("Park Rescue");
    MessageBox* box = MessageBox::Instance();
    Frames(1);
    EXPECT_EQ(box->rateText->text(), "Show your love by giving Park Rescue 5 stars! Or tell us what do you think.");
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(box->messageBoxRoot->activeSelf());
    EXPECT_TRUE(box->starRoot->activeSelf());

    MessageBox::ShowTip("Thanks!", "OK", nullptr);
    EXPECT_TRUE(box->messageBoxRoot->activeSelf());
    EXPECT_FALSE(box->starRoot->activeSelf());
}

TEST_F(DialogTest, TheBoxInTheSceneIsTheOneUsed) {
    MessageBox* first = MessageBox::Instance();
    EXPECT_EQ(MessageBox::Instance(), first);
    EXPECT_EQ(CountLive<MessageBox>(), 1);
    first->CloseMessageBox();
    // No frame has passed since the close, so the first object still exists at this point. Handing
    // it out again would let a caller fill in a box that is about to vanish.
    MessageBox* next = MessageBox::Instance();
    EXPECT_NE(next, first) << "a closing box is not handed out again";
}

// Without its template the box is still created, but it has no texts or buttons to fill in.
// Callers use Instance without a null check, so the show calls and a click with no button have to
// return normally on such a box.
TEST_F(DialogTest, AMissingMessageBoxTemplateIsOneErrorAndAnEmptyBox) {
    UseOnlyTemporaryAssets();
    bool ran = false;
    MessageBox::ShowYesNoDialog("?", "Yes", [&] { ran = true; }, "No", nullptr);
    int errors = 0;
    for (const LogLine& l : log.Lines())
        if (l.level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(l.text.find("\"MessageBox\""), std::string::npos) << l.text;
        }
    EXPECT_EQ(errors, 1);
    MessageBox* box = MessageBox::Instance();
    ASSERT_NE(box, nullptr);
    MessageBox::ShowRatepanel("x");
    MessageBox::ShowOptions("?", "a", nullptr, "b", nullptr, nullptr);
    box->OnButtonClick(nullptr);
    Frames(2);
    EXPECT_FALSE(ran);
    // Counted after several more calls: the error belongs to the creation of the box, so reusing
    // the same empty box must not log it again.
    EXPECT_EQ(log.CountContaining("\"MessageBox\" is missing"), 1) << "the same empty box answers later calls";
}
