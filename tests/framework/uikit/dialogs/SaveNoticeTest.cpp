// The player hears about save trouble once, in the scene's message box, on a screen with a
// canvas; the notice waits for such a screen and for the player's OK.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "framework/shell/SaveTroubleNotice.h"
#include "framework/uikit/MessageBox.h"
#include "tests/framework/uikit/dialogs/DialogFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

TEST_F(DialogTest, ARepairedSaveFileIsToldOnceOnAScreenWithACanvasUntilOk) {
    PlayerPrefs::TakeNotice();  // nothing left from before
    SaveTroubleNotice::Uninstall();
    testsupport::TempDir profile("save-notice");
    std::ofstream(profile / PlayerPrefs::kFileName) << "this is not a database\n";
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));

    // No canvas yet (a screen without UI): the notice waits.
    EXPECT_FALSE(SaveTroubleNotice::ShowIfDue());
    EXPECT_EQ(SaveTroubleNotice::Due(), PlayerPrefs::Notice::CorruptFileReplaced);
    EXPECT_EQ(MessageBox::UnSafeInstance(), nullptr);

    GameObject::Create("Screen")->AddComponent<Canvas>();
    ASSERT_TRUE(SaveTroubleNotice::ShowIfDue());
    MessageBox* box = MessageBox::UnSafeInstance();
    ASSERT_TRUE(box);
    Frames(1);
    EXPECT_EQ(box->messageText->text(), SaveTroubleNotice::TextFor(PlayerPrefs::Notice::CorruptFileReplaced));
    EXPECT_EQ(box->okButtonText->text(), "OK");
    Press(box->okButton->gameObject());
    Frames(1);
    EXPECT_EQ(SaveTroubleNotice::Due(), PlayerPrefs::Notice::None);
    EXPECT_FALSE(SaveTroubleNotice::ShowIfDue()) << "told once";
    PlayerPrefs::Close();
}
