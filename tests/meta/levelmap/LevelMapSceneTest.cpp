// The level map in the shipped "Garage" scene with the build's level records: built at start,
// shown and scrolled by a career play, closed by the back button, and played from its buttons.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/shell/Loading.h"
#include "framework/widget/MainBackButton.h"
#include "meta/garage/Garage.h"
#include "meta/levelmap/LevelAndScenePanelControl.h"
#include "meta/levelmap/LevelIcon.h"
#include "meta/levelmap/LevelListMaker.h"
#include "meta/levelmap/LevelSelect.h"
#include "tests/meta/ShippedSceneTest.h"
#include "tests/support/ResetPlayerData.h"

using namespace engine;

namespace {
// The tests load the whole garage and look at the map through object paths, tile icons and the
// shared panel state. Open writes the player's records before it loads the scene, because the map
// is built from them at start. CareerPlay then selects the career and plays it, which shows the
// map and starts a scroll to the current level. That scroll ends between 1.3 and 1.7 s later, so
// tests that go on to press buttons wait 1.6 s first.
const std::string kMap = "LevelMapCanvas/LevelMap";
const std::string kPages = kMap + "/Viewport/Map/Pages";
}  // namespace

class LevelMapSceneTest : public scenetest::ShippedSceneTest {
protected:
    static std::shared_ptr<GDELevelDataData> Level(int n) { return Record<GDELevelDataData>("level" + std::to_string(n)); }
    // The garage on a player who has played before, unlocked levels 1 … `unlocked`.
    void Open(int unlocked, int nowlevel) {
        PlayerPrefs::SetInt("firstEnter", 1);
        // This only unlocks and never locks, so levels unlocked by an earlier Open on the same
        // records stay open.
        for (int n = 1; n <= unlocked; ++n) Level(n)->set_isunlcok(true);
        Player()->set_nowlevel(nowlevel);
        ASSERT_TRUE(SceneManager::LoadScene("Garage"));
        Frames(2);
        Seconds(0.3);
    }
    void CareerPlay() {
        // The mode has to be set before OnModePlay, which acts on the current mode.
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        Garage::single->OnModePlay();
        Frames(1);
    }
    static LevelIcon* Tile(int index) {
        GameObject* go = GameObject::Find(kPages + "/Tile_" + std::to_string(index));
        // A missing tile gives null for the caller to check. TilePosition does not check, so it
        // needs an index that exists.
        return go ? go->GetComponent<LevelIcon>() : nullptr;
    }
    static Vector2 MapPosition() {
        return static_cast<RectTransform*>(GameObject::Find(kMap + "/Viewport/Map")->transform())->anchoredPosition();
    }
    static Vector2 TilePosition(int index) {
        return static_cast<RectTransform*>(Tile(index)->transform())->anchoredPosition();
    }
    // The map is shown and hidden by its scale, so it can still be found by path while hidden.
    static bool MapShown() { return GameObject::Find(kMap)->transform()->localScale() == Vector3(1, 1, 1); }
};

TEST_F(LevelMapSceneTest, TheMapIsBuiltFromTheRecordsAtTheGaragesStart) {
    Open(3, 3);
    LevelListMaker* maker = GameObject::Find(kPages)->GetComponent<LevelListMaker>();
    ASSERT_EQ(maker->list.size(), 40u);
    int backgrounds = 0;
    for (Transform* c : maker->transform()->children())
        if (c->gameObject()->name().rfind("PageBg_", 0) == 0) ++backgrounds;
    EXPECT_EQ(backgrounds, 4);
    EXPECT_EQ(GameObject::Find(kPages + "/Tile"), nullptr) << "the template stayed";
    for (int i = 0; i < 40; ++i) {
        LevelIcon* icon = Tile(i);
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->level, i + 1);
        // Tile i carries level i + 1, so with three levels unlocked the locks begin at index 3,
        // which is level 4.
        EXPECT_EQ(icon->islock, i >= 3) << i;
    }
    EXPECT_EQ(Tile(1)->levelText->text(), "2");
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(LevelAndScenePanelControl::instance()->isShow);
    EXPECT_FALSE(MainBackButton::levelMapPanel.isShow());
    // Find returning null is what counts as hidden here; on level 1 the same path must give an
    // object.
    EXPECT_FALSE(GameObject::Find(kMap + "/FirstLevelHint")) << "the level-1 hint shows on a later level";
}

TEST_F(LevelMapSceneTest, ACareerPlayShowsTheMapAndScrollsToTheCurrentLevel) {
    struct Case {
        int nowlevel, index;  // the button scrolled to
    };
    // The target is nowlevel - 1 kept within the 40 tiles: 13 gives 12, 99 gives 39, and both 0
    // and -4 give 0.
    for (const Case& c : {Case{13, 12}, Case{1, 0}, Case{99, 39}, Case{0, 0}, Case{-4, 0}}) {
        SCOPED_TRACE(c.nowlevel);
        // Loading the garage again builds new tiles, so a choosed mark from the previous case
        // cannot satisfy the check.
        Open(13, c.nowlevel);
        CareerPlay();
        EXPECT_TRUE(Loading::loadName.empty()) << "a later career play loaded " << Loading::loadName;
        EXPECT_TRUE(MapShown());
        EXPECT_TRUE(MainBackButton::levelMapPanel.isShow());
        Seconds(1.3);
        EXPECT_FALSE(Tile(c.index)->choosed) << "marked before the scroll ended";
        // Together with the 1.3 s above this makes 1.7 s. The two waits enclose the end of the
        // scroll and must be changed with its duration.
        Seconds(0.4);
        const Vector2 p = TilePosition(c.index);
        // The map moves by the opposite of the tile's position: a tile at x = 1300 needs the map
        // at x = -1300.
        EXPECT_NEAR(MapPosition().x, -p.x, 0.01);
        EXPECT_NEAR(MapPosition().y, -p.y, 0.01);
        EXPECT_TRUE(Tile(c.index)->choosed);
        // Values such as 99 or -4 are limited for the scroll only; the stored level keeps what
        // Open wrote.
        EXPECT_EQ(Player()->nowlevel(), c.nowlevel) << "the scroll changed the current level";
    }
}

TEST_F(LevelMapSceneTest, TheBackButtonHidesTheMapBeforeAnythingElse) {
    Open(2, 1);
    CareerPlay();
    Seconds(1.6);
    PressButton(kMap + "/Back");
    Frames(2);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(LevelAndScenePanelControl::instance()->isShow);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Garage");
    // Checked besides the scene name, since a change that has only begun could still leave
    // "Garage" as the active scene.
    EXPECT_EQ(GameObject::Find("changer"), nullptr) << "the back button changed the scene with the map open";
    EXPECT_TRUE(GameObject::Find(kMap + "/FirstLevelHint")) << "the level-1 hint is missing on level 1";
}

TEST_F(LevelMapSceneTest, ALockedLevelOnlyClicksAndAnUnlockedOnePlays) {
    Open(3, 3);
    CareerPlay();
    Seconds(1.6);
    // Tile 5 is level 6, beyond the three unlocked ones. The click must load nothing, keep level 3
    // as current and leave the level's play key unset.
    Tile(5)->GetComponent<Button>()->onClick().Invoke();
    Frames(1);
    EXPECT_TRUE(Loading::loadName.empty());
    EXPECT_EQ(Player()->nowlevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayLevel6", 0), 0);
    // Level 1 differs from the current level 3, so the change of nowlevel is visible. No frame
    // passes before the checks: the click itself must do all of it.
    Tile(0)->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(Player()->nowlevel(), 1);
    EXPECT_EQ(Loading::loadName, "ingame");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayLevel1", 0), 1);
}

TEST_F(LevelMapSceneTest, TheFreeRideHintFollowsTheUnlockAndTheFirstEntry) {
    struct Case {
        const char* name;
        bool carUnlocked;
        int entered;
        bool redIcon;
        int tip;
    };
    // The red icon shows only when the car is open and was never entered. The tip depends on the
    // unlock alone: text 1 while locked, text 0 afterwards.
    for (const Case& c : {Case{"car locked", false, 0, false, 1}, Case{"car open, never entered", true, 0, true, 0},
                          Case{"car open and entered", true, 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        DropHolder();
        Frames(1);
        // Clears what the previous case stored. It has to come before the unlock and the entry
        // flag are written, and those before Open, so that the map starts on this case's state.
        testsupport::ResetPlayerData();
        if (c.carUnlocked) ModeInfo::GetSington()->SetModeUnlock(ModeTypes::FreeMode1, true);
        PlayerPrefs::SetInt("HaveEnteredFreeMode", c.entered);
        Open(1, 1);
        LevelSelect* map = LevelSelect::_instance.get();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->redIcon->enabled(), c.redIcon);
        // Compared with the map's own list, so the wording may change without touching this test.
        EXPECT_EQ(map->tipText->text(), map->tipTexts.at(c.tip));
    }
}
