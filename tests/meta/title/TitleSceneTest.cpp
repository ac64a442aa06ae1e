// The shipped "Cover" scene: the career entry, the settings panel and its switches, the free-ride
// entries and play buttons, and the exclusive selection markers.
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/ModeInfo.h"
#include "framework/shell/Loading.h"
#include "framework/shell/SoundSetting.h"
#include "meta/title/Cover.h"
#include "meta/title/TwoStateSelect.h"
#include "tests/meta/ShippedSceneTest.h"
#include "tests/support/ResetPlayerData.h"

using namespace engine;

// Loading::loadName serves as the probe for a scene change. It keeps its value until cleared, so a
// stale name from an earlier tap could pass for a new load.
class TitleSceneTest : public scenetest::ShippedSceneTest {
protected:
    // The ASSERT leaves only this helper, so a failed load is reported but the calling case runs
    // on.
    void Open() {
        // A scene change an earlier tap started is dropped: each case starts on the title.
        if (GameObject* changer = GameObject::Find("changer")) DestroyImmediate(changer);
        ASSERT_TRUE(SceneManager::LoadScene("Cover"));
        Frames(2);
        Seconds(0.5);  // the entry tween
    }
    // A tap on a control of the scene; the scene change it may start is read from Loading.
    void Tap(const std::string& path) {
        PressButton(path);
        // A fatal failure inside PressButton returns from that function alone, so it is looked up
        // here. It also stays set for the rest of the case, and later taps then skip their frame.
        if (HasFatalFailure()) return;
        Frames(1);
    }
    static bool ScaleOne(const std::string& path) { return ScaledTo(path, Vector3(1, 1, 1)); }
    // Asks for both the flag and the shown marker, so an entry where the two disagree counts as
    // unmarked. A missing entry does too, but one that exists must have the component and a child
    // named Tap.
    static bool Marked(const std::string& entry) {
        GameObject* go = GameObject::Find("Canvas/" + entry);
        return go && go->GetComponent<TwoStateSelect>()->isSelect &&
               go->transform()->Find("Tap")->gameObject()->activeSelf();
    }
    // A fresh profile, as a new installation has.
    void ResetProfile() {
        // The holder goes first, with a frame to finish, so that no old mode state outlives the
        // data being reset.
        DropHolder();
        Frames(1);
        testsupport::ResetPlayerData();
    }
    // Adds unlocks and never takes one away: false leaves the mode as it was, so a locked entry
    // needs ResetProfile() first.
    void Unlock(bool car, bool plane) {
        if (car) ModeInfo::GetSington()->SetModeUnlock(ModeTypes::FreeMode1, true);
        if (plane) ModeInfo::GetSington()->SetModeUnlock(ModeTypes::FreeMode2, true);
    }
};

TEST_F(TitleSceneTest, TheFirstCareerPlayGoesIntoPlayAndLaterOnesToTheGarage) {
    Open();
    EXPECT_TRUE(ScaleOne("Canvas/Title")) << "the entry tween \"Cover\" did not show the title";
    // Starting from a free mode proves that LevelMode after the tap was set by Play.
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
    Tap("Canvas/Play");
    EXPECT_EQ(Loading::loadName, "ingame");
    EXPECT_EQ(PlayerPrefs::GetInt("firstEnter", 0), 1);
    EXPECT_EQ(ModeInfo::GetSington()->nowModeType(), ModeTypes::LevelMode);
    // firstEnter is now stored as 1, so the same tap on a reopened title goes to the garage.
    Loading::loadName.clear();
    Open();
    Tap("Canvas/Play");
    EXPECT_EQ(Loading::loadName, "Garage");
}

TEST_F(TitleSceneTest, SettingsOpenAfterTheCloseControlAndTheSwitchesSetTheSound) {
    Open();
    const std::string panel = "Canvas/SettingPanel";
    Tap("Canvas/Settings");
    Seconds(0.5);
    EXPECT_TRUE(ScaleOne(panel));
    Tap(panel + "/Close");
    Seconds(0.5);
    EXPECT_FALSE(ScaleOne(panel));
    Tap("Canvas/Settings");  // one press opens it again after the close control
    Seconds(0.5);
    EXPECT_TRUE(ScaleOne(panel));
    Tap("Canvas/Settings");
    Seconds(0.5);
    EXPECT_FALSE(ScaleOne(panel));

    struct Case {
        const char* toggle;
        const char* key;
        bool (*muted)();
    };
    for (const Case& c : {Case{"Sound", AudioManager::kSoundVolumeKey, &SoundSetting::MixerMuted},
                          Case{"Music", AudioManager::kMusicVolumeKey, &SoundSetting::MusicMuted}}) {
        Toggle* t = GameObject::Find(panel + "/" + c.toggle)->GetComponent<Toggle>();
        EXPECT_TRUE(t->isOn()) << c.toggle << " starts off on a fresh profile";
        t->set_isOn(false);
        EXPECT_TRUE(c.muted()) << c.toggle;
        // The default is the opposite of the expected value, 1 against 0 here and 0 against 1
        // below, so a key that was never written fails the check.
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 1), 0) << c.key;
        t->set_isOn(true);
        EXPECT_FALSE(c.muted()) << c.toggle;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 0), 1) << c.key;
    }
    // A reopened title shows the stored switch.
    SoundSetting::set_MusicMuted(true);
    // The music was muted without touching its toggle, so the reopened panel has to take it from
    // the setting. Sound is left on to show that the two are read apart.
    Open();
    EXPECT_TRUE(GameObject::Find(panel + "/Sound")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(GameObject::Find(panel + "/Music")->GetComponent<Toggle>()->isOn());
}

TEST_F(TitleSceneTest, FreeRideEntriesFollowTheUnlocksAndSetTheMode) {
    struct Case {
        const char* name;
        bool car, plane;
        std::vector<const char*> taps;
        std::vector<const char*> loadsAfter;  // Loading::loadName after each tap
        ModeTypes mode;                       // the mode after the last tap
        const char* marked;                   // the entry marked at the end, "" for none
    };
    // One index walks taps and loadsAfter, so they must have equal length. In the last row Plane
    // takes the mark and loads nothing, then Car takes it back and loads nothing, so the mode
    // stays LevelMode.
    const std::vector<Case> cases = {
        {"nothing unlocked", false, false, {"Car", "Plane"}, {"", ""}, ModeTypes::LevelMode, ""},
        {"car only: Plane does nothing", true, false, {"Plane"}, {""}, ModeTypes::LevelMode, "Car"},
        {"car only: Car plays at once", true, false, {"Car"}, {"ingame"}, ModeTypes::FreeMode1, "Car"},
        {"plane only: Plane plays at once", false, true, {"Plane"}, {"ingame"}, ModeTypes::FreeMode2, "Plane"},
        {"both: the marked Car plays at once", true, true, {"Car"}, {"ingame"}, ModeTypes::FreeMode1, "Car"},
        {"both: Plane marks, then plays", true, true, {"Plane", "Plane"}, {"", "ingame"}, ModeTypes::FreeMode2, "Plane"},
        {"both: Plane, then Car marks back", true, true, {"Plane", "Car"}, {"", ""}, ModeTypes::LevelMode, "Car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh profile, and its unlocks are set before the scene opens, so
        // that the entries start with the right one marked.
        ResetProfile();
        Unlock(c.car, c.plane);
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        GameConfiguration::set_gameMode(GameMode::Normal);
        Open();
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // Cleared before each tap, so an empty value afterwards means that this tap loaded
            // nothing.
            Loading::loadName.clear();
            Tap(std::string("Canvas/") + c.taps[i]);
            EXPECT_EQ(Loading::loadName, c.loadsAfter[i]) << "tap " << i << " on " << c.taps[i];
        }
        EXPECT_EQ(ModeInfo::GetSington()->nowModeType(), c.mode);
        if (c.mode != ModeTypes::LevelMode) {
            EXPECT_EQ(GameConfiguration::gameMode(), GameMode::Treasure_hunt);
            EXPECT_EQ(GameConfiguration::freeMode(),
                      c.mode == ModeTypes::FreeMode1 ? FreeModeClasee::Free_Car : FreeModeClasee::Free_Plane);
            EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes", 0), static_cast<int>(c.mode));
        }
        // Made a string so that the comparisons below go by text, not by pointer. With "" both
        // entries must be unmarked.
        const std::string marked = c.marked;
        EXPECT_EQ(Marked("Car"), marked == "Car");
        EXPECT_EQ(Marked("Plane"), marked == "Plane");
    }
}

TEST_F(TitleSceneTest, FreeRidePlayButtonsSelectFirstAndPlayOnTheSecondTap) {
    Open();
    Tap("Canvas/FreeRide");
    Seconds(0.5);
    const std::string window = "Canvas/FreeModePanel/Window";
    ASSERT_TRUE(GameObject::Find("Canvas/FreeModePanel")->activeSelf());
    EXPECT_TRUE(ScaleOne(window));
    auto* car = GameObject::Find(window + "/CarPlay")->GetComponent<ThreeStateButton>();
    auto* plane = GameObject::Find(window + "/PlanePlay")->GetComponent<ThreeStateButton>();
    Tap(window + "/PlanePlay");
    EXPECT_TRUE(plane->choosed);
    EXPECT_FALSE(car->choosed);
    EXPECT_EQ(Loading::loadName, "");
    // Choosing the car takes the choice from the plane and still loads nothing, so the button has
    // to be chosen already for a tap to play.
    Tap(window + "/CarPlay");
    EXPECT_TRUE(car->choosed);
    EXPECT_FALSE(plane->choosed);
    EXPECT_EQ(Loading::loadName, "");
    Tap(window + "/CarPlay");
    EXPECT_EQ(Loading::loadName, "Garage");
    EXPECT_EQ(ModeInfo::GetSington()->nowModeType(), ModeTypes::FreeMode1);
    Cover* cover = GameObject::Find("Cover")->GetComponent<Cover>();
    Loading::loadName.clear();
    cover->OnPlay(3);  // no such button
    EXPECT_EQ(Loading::loadName, "");
    Tap(window + "/Close");
    // A panel that is gone and one that is inactive both pass as closed.
    EXPECT_FALSE(GameObject::Find("Canvas/FreeModePanel") && GameObject::Find("Canvas/FreeModePanel")->activeSelf());
}

TEST_F(TitleSceneTest, TwoMarkersAuthoredSelectedLeaveOnlyTheLaterStarter) {
    auto make = [](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        GameObject* marker = GameObject::Create(name + " marker");
        marker->AddComponent<Image>();
        auto* s = go->AddComponent<TwoStateSelect>();
        // Set before the component's first frame, so that each marker starts already selected.
        s->isSelect = true;
        s->tapImage = marker->GetComponent<Image>();
        return s;
    };
    TwoStateSelect* first = make("first");
    // A frame of its own lets the first marker start before the second exists, which fixes which
    // one is the later starter.
    Frames(1);
    TwoStateSelect* later = make("later");
    Frames(1);
    EXPECT_FALSE(first->isSelect);
    EXPECT_FALSE(first->tapImage->gameObject()->activeSelf());
    EXPECT_TRUE(later->isSelect);
    EXPECT_TRUE(later->tapImage->gameObject()->activeSelf());
    first->setSelect();
    EXPECT_FALSE(later->isSelect);
    // Clearing the selected marker hands the selection to nobody: the other one stays off.
    first->setNoSelect();
    EXPECT_FALSE(first->isSelect);
    EXPECT_FALSE(later->isSelect);
}
