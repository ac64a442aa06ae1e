// The back key and the exit dialog: when it opens, one at a time, what each button does and
// counts, and the quit that saves first.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "framework/ports/PromotMoreGamesList.h"
#include "framework/shell/CheckExitGame.h"
#include "framework/shell/ExitGame.h"
#include "tests/framework/uikit/dialogs/DialogFixture.h"

using namespace engine;

namespace {

// Drives the exit flow from the outside: a checker object is placed in an almost empty Menu scene,
// Escape is tapped, and the dialog that appears is found by searching live objects. Its buttons
// are then pressed by their path under Panel. Results are read from the counters in PlayerPrefs,
// the log, the number of live dialogs and the engine's quit flag. The counter keys contain {0}
// literally, so they must be matched as written.
constexpr const char* kDisplays = "exit page display times {0}";

class ExitDialogTest : public DialogTest {
protected:
    // The scene files have to be written before Menu is loaded, and the base set-up has to run
    // before both, as it clears the preferences and installs the passes.
    void SetUp() override {
        DialogTest::SetUp();
        AddAsset("Scenes/Menu.json", R"({"scene": "Menu", "objects": []})");
        AddAsset("Scenes/SceneLoading.json", R"({"scene": "SceneLoading", "objects": []})");
        SceneManager::SetBuildList({"Menu", "SceneLoading"});
        Enter("Menu");
    }
    // A failed ASSERT leaves only this helper, not the calling test. The frame lets the scene
    // change take effect before the active scene is checked.
    void Enter(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frames(1);
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), scene);
    }
    // Built inactive so that the fields are in place before the checker wakes. An empty name
    // leaves exitGamePrefab null, which the missing-template test uses.
    CheckExitGame* MakeChecker(const std::string& prefab = "ExitGame") {
        GameObject* go = GameObject::Create("ExitChecker");
        go->SetActive(false);
        auto* c = go->AddComponent<CheckExitGame>();
        c->showAdaBeforeDialog = true;
        if (!prefab.empty()) c->exitGamePrefab = Resources::Load<Template>(prefab);
        go->SetActive(true);
        return c;
    }
    // A dialog that was just closed can still be listed until its destruction is carried out, so
    // those already marked are passed over.
    static ExitGame* OpenDialog() {
        for (ExitGame* e : FindObjectsOfType<ExitGame>())
            if (!e->gameObject()->IsDestroyRequested()) return e;
        return nullptr;
    }
};

}  // namespace

TEST_F(ExitDialogTest, BackKeyOpensOneDialogAndCountsEachDisplay) {
    CheckExitGame* checker = MakeChecker();
    Frames(1);
    TapKey(KeyCode::Escape);
    ExitGame* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject()->name(), "ExitGame");
    EXPECT_EQ(checker->exitGameInstance.get(), dialog->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt(kDisplays), 1);

    // The display counter goes to 1 on the first opening and to 2 only after a close and a new
    // tap, so this ignored tap must not raise it.
    TapKey(KeyCode::Escape);
    EXPECT_EQ(CountNamed("ExitGame"), 1) << "the back key is ignored while it is open";

    Transform* no = dialog->transform()->Find("Panel/No");
    ASSERT_NE(no, nullptr);
    Press(no->gameObject());
    // Closing destroys the dialog, and the frame lets that finish before the next Escape.
    Frames(1);
    EXPECT_EQ(CountNamed("ExitGame"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("exit page close tap times {0}"), 1);
    EXPECT_FALSE(Engine::Get().quitRequested());

    TapKey(KeyCode::Escape);
    EXPECT_EQ(CountNamed("ExitGame"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kDisplays), 2);
}

TEST_F(ExitDialogTest, NothingOpensInTheLoadingSceneOrOverThePromotionScreens) {
    struct Case {
        const char* why;
        bool loadingScene, moreGamesList;
    } cases[] = {{"loading scene", true, false}, {"more-games list showing", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.loadingScene) Enter("SceneLoading");
        PromotSystem::PromotMoreGamesList* list = nullptr;
        if (c.moreGamesList) {
            list = PromotSystem::PromotMoreGamesList::Instance();
            list->DisplayGameList();
            Frames(1);
            // A precondition: if the list were not showing, the case would not be testing what
            // blocks the dialog.
            ASSERT_TRUE(PromotSystem::PromotMoreGamesList::InShowingPromotMoregameList());
        }
        MakeChecker();
        Frames(1);
        TapKey(KeyCode::Escape);
        EXPECT_EQ(CountNamed("ExitGame"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(kDisplays), 0);
        // Removed at once, not at the end of a frame, so the list is gone before the next scene is
        // entered.
        if (list) DestroyImmediate(list->gameObject());
        Enter("Menu");
    }
}

TEST_F(ExitDialogTest, AMissingExitTemplateIsReportedOnceAndTheKeyOpensNothing) {
    MakeChecker("");
    // Twelve frames pass in all, five before the tap, two in it and five after, and the message
    // must still appear just once.
    Frames(5);
    TapKey(KeyCode::Escape);
    Frames(5);
    EXPECT_EQ(log.Count("ExitChecker --> Null ExitGame Prefab"), 1);
    EXPECT_EQ(CountNamed("ExitGame"), 0);
}

TEST_F(ExitDialogTest, YesQuitsAfterSavingEverything) {
    testsupport::TempDir profile("exit-profile");
    // Opening a folder puts the preferences on disk; the fixture's own store lives in memory and
    // could not show what was saved.
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    PlayerPrefs::SetInt("UserData_money", 4200);
    MakeChecker();
    Frames(1);
    TapKey(KeyCode::Escape);
    ExitGame* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->transform()->Find("Panel/Yes")->gameObject());

    EXPECT_TRUE(Engine::Get().quitRequested());
    EXPECT_TRUE(log.Has("Application.Quit ();"));
    // No frame has run since the press, so the save happened within the button's handler and did
    // not wait for a later update.
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);

    // What the next run reads back.
    PlayerPrefs::Close();
    // Wiping after the close clears the values held in memory and leaves the files alone, so what
    // is read after reopening can only come from disk.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("UserData_money"), 4200);
    EXPECT_EQ(PlayerPrefs::GetInt("exit page exit tap times {0}"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kDisplays), 1);
    PlayerPrefs::Close();
}

TEST_F(ExitDialogTest, MoreGamesCountsItsTapOpensThePageAndCloses) {
    MakeChecker();
    Frames(1);
    TapKey(KeyCode::Escape);
    ExitGame* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->transform()->Find("Panel/MoreGames")->gameObject());
    // The tap is counted during the press itself, while the dialog's removal is checked a frame
    // later.
    EXPECT_EQ(PlayerPrefs::GetInt("exit page moregames tap times {0}"), 1);
    // The promotion client has no game list here: the publisher's page is asked for.
    EXPECT_TRUE(log.Has("Empty appOrPublisherUrl") || log.HasContaining("Publisher Page:"));
    Frames(1);
    EXPECT_EQ(CountNamed("ExitGame"), 0);
    EXPECT_FALSE(Engine::Get().quitRequested());
}
