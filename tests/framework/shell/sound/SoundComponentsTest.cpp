// The small sound components and the facade's music and sound-group calls.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/AudioGroupPlaySound.h"
#include "framework/shell/BGMStayCtrl.h"
#include "framework/shell/ButtonSound.h"
#include "framework/shell/EasySetting.h"
#include "framework/shell/SceneSoundPlay.h"
#include "tests/framework/shell/sound/SoundFixture.h"

using namespace engine;

namespace {

// Runs playlists, sound groups and the small UI sound components over a few generated clips. The
// manager fixture adds two 60-second playlists, a looping ocean group and a 0.3-second "Buy" group
// on top of the base sound setup. Tests act through static AudioManager or SoundSetting calls, or
// through a component, then read the result from the playlist controller or the group state. The
// controller can be null until a playlist has started, so it is looked up afresh at each use. The
// button and EasySetting tests use the plain fixture and need no manager.
class SoundManagerTest : public SoundTest {
protected:
    void SetUp() override {
        // The base setup goes first because it installs the audio system and empties the switch
        // registry that everything created below relies on.
        SoundTest::SetUp();
        manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {"Cover", "Garage"}) {
            Playlist p;
            p.name = name;
            p.songs.push_back({Clip(std::string(name) + "Song", 60), 1});
            manager->musicPlaylists.push_back(p);
        }
        SoundGroup ocean;
        ocean.name = "Water_OceanLoop";
        ocean.variations.push_back({Clip("ocean", 5), 1, 1});
        // Looping keeps the 5-second ocean clip going for as long as its owner is enabled, so only
        // disabling the owner should end it.
        ocean.loop = true;
        manager->soundGroups.push_back(ocean);
        SoundGroup buy;
        buy.name = "Buy";
        buy.variations.push_back({Clip("buy", 0.3), 1, 1});
        manager->soundGroups.push_back(buy);
    }
    // Null until a playlist has been started, so callers check it before use.
    static PlaylistController* Controller() { return AudioManager::FindPlaylistController(); }
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, BGMStayCtrlLeavesItsPlaylistPlayingAndReplacesAnyOther) {
    struct Case {
        const char* playing;  // "" for silence
        // True when "Cover" has to begin from its start; false when the song already playing has
        // to carry on.
        bool restarted;
    } cases[] = {{"Cover", false}, {"Garage", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        // Each case ends with "Cover" playing, so without this stop the silent case would not
        // begin in silence.
        AudioManager::StopAllPlaylists();
        if (*c.playing) AudioManager::StartPlaylist(c.playing);
        RunFor(1.0);
        // Falls back to 0 when there is no controller or active source. Only the "Cover" case
        // compares against it, and there it is about 1.0 after the one-second run.
        const float before = Controller() && Controller()->activeSource() ? Controller()->activeSource()->time() : 0;

        GameObject* go = GameObject::Create("BGM");
        go->AddComponent<BGMStayCtrl>();  // MusicName "Cover"
        Frames(1);
        // Nothing changes before 0.1 s of game time.
        if (*c.playing) EXPECT_EQ(Controller()->playlistName(), c.playing);
        else EXPECT_FALSE(Controller() && Controller()->isPlaying());
        // Passes the 0.1 s wait with little to spare: a song begun then has played about 0.1 s,
        // under the 0.3 limit below, while one that kept going is past 1 s.
        RunFor(0.2);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(Controller()->playlistName(), "Cover");
        EXPECT_TRUE(Controller()->isPlaying());
        const float now = Controller()->activeSource()->time();
        if (c.restarted) EXPECT_LT(now, 0.3f);
        else EXPECT_GT(now, before) << "the same song went on";
        // The component is removed and a frame run, so that the next case meets only its own BGM
        // object.
        Destroy(go);
        Frames(1);
    }
}

TEST_F(SoundManagerTest, PlayMusicNowOrAfterARealTimeDelayEvenWhileFrozen) {
    // An empty name is ignored completely: not even a controller comes into being.
    SoundSetting::PlayMusic("", 0, true);
    EXPECT_EQ(Controller(), nullptr);
    SoundSetting::PlayMusic("Garage", 0, true);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->playlistName(), "Garage");

    Freeze();
    Frames(1);
    // The last argument selects real time. The two runs below add up to 0.6 s, so the 0.5 s delay
    // ends between them although the game is frozen.
    SoundSetting::PlayMusic("Cover", 0.5f, true);
    RunFor(0.4);
    EXPECT_EQ(Controller()->playlistName(), "Garage");
    RunFor(0.2);
    EXPECT_EQ(Controller()->playlistName(), "Cover");

    // On game time a frozen game never gets there.
    SoundSetting::PlayMusic("Garage", 0.5f, false);
    // Four times the delay passes in real time, yet the request stays pending because game time
    // stands still.
    RunFor(2.0);
    EXPECT_EQ(Controller()->playlistName(), "Cover");
    Unfreeze();
    // The pending request survived the freeze and needs its 0.5 s of game time only now.
    RunFor(0.6);
    EXPECT_EQ(Controller()->playlistName(), "Garage");
}

TEST_F(SoundManagerTest, SceneSoundPlaysItsGroupWhileEnabled) {
    GameObject* go = GameObject::Create("Harbour");
    // No group name is set here, so the component's own default has to be the ocean group made in
    // SetUp.
    go->AddComponent<SceneSoundPlay>();
    Frames(1);
    EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("Water_OceanLoop"));
    go->SetActive(false);
    // Checked without running a frame: disabling stops the group immediately.
    EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("Water_OceanLoop"));

    auto* empty = GameObject::Create("Silent")->AddComponent<AudioGroupPlaySound>();
    empty->PlaySound();  // no group: nothing, no warning
    // An unknown group could be reported in the log, so an empty name has to be dropped before any
    // lookup.
    EXPECT_FALSE(log.HasContaining("sound group"));
    auto* buy = GameObject::Create("BuyButton")->AddComponent<AudioGroupPlaySound>();
    buy->audioGroupName = "Buy";
    buy->PlaySound();
    EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("Buy"));
}

TEST_F(SoundTest, ButtonSoundRegistersItsSourceAndPlaysOnPress) {
    // Muted before the button exists, to show that its new source takes the switch's state when it
    // registers.
    SoundSetting::set_MixerMuted(true);
    GameObject* go = GameObject::Create("PlayButton");
    auto* bs = go->AddComponent<ButtonSound>();
    // Set before the first frame, because the component hands the clip to its source when it
    // starts.
    bs->click = Clip("click", 0.1);
    Frames(1);
    AudioSource* src = bs->source.get();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->clip, bs->click);
    EXPECT_FALSE(src->loop);
    EXPECT_FALSE(src->isPlaying()) << "no play on start";
    EXPECT_TRUE(src->mute);
    ASSERT_EQ(SoundSetting::viewAdditionSoundList().size(), 1u);
    // The click is registered as an ordinary source, not a freeze-sensitive one, so buttons still
    // sound on a pause panel.
    EXPECT_TRUE(SoundSetting::viewAdditionSoundMuteInTimeFreezeList().empty());

    SoundSetting::set_MixerMuted(false);
    PointerEventData press;
    bs->OnPointerDown(press);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(src->mute);
}

TEST_F(SoundTest, EasySettingButtonsFlipTheSwitchesAndShowThem) {
    struct Case {
        // Chooses how an "off" image is hidden: true switches its whole game object, false only
        // the Image component.
        bool isHide;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isHide);
        // The two switches start in opposite states, so a mix-up between sound and music fails the
        // first checks.
        SoundSetting::set_MixerMuted(false);
        SoundSetting::set_MusicMuted(true);
        RectTransform* root = RectTransform::Create("EasySetting");
        // Kept inactive until the fields are filled in, so the component does not start with null
        // images.
        root->gameObject()->SetActive(false);
        Image* soundOff = RectTransform::Create("SoundOff", root)->gameObject()->AddComponent<Image>();
        Image* musicOff = RectTransform::Create("MusicOff", root)->gameObject()->AddComponent<Image>();
        GameObject* soundOn = RectTransform::Create("SoundOn", root)->gameObject();
        GameObject* musicOn = RectTransform::Create("MusicOn", root)->gameObject();
        auto* e = root->gameObject()->AddComponent<EasySetting>();
        e->isHide = c.isHide;
        e->soundOff = soundOff;
        e->musicOff = musicOff;
        e->soundOn = soundOn;
        e->musicOn = musicOn;
        root->gameObject()->SetActive(true);
        Frames(1);

        // Reads whichever property the current mode changes, letting both modes share the same
        // expectations.
        auto shownOff = [&](Image* off) { return c.isHide ? off->gameObject()->activeSelf() : off->enabled(); };
        EXPECT_TRUE(e->sound);
        EXPECT_FALSE(e->music);
        EXPECT_FALSE(shownOff(soundOff));
        EXPECT_TRUE(shownOff(musicOff));
        // The "on" objects are checked only in hide mode, where each is the opposite of its "off"
        // image.
        if (c.isHide) {
            EXPECT_TRUE(soundOn->activeSelf());
            EXPECT_FALSE(musicOn->activeSelf());
        }

        // The handler flips the stored switch and redraws in the same call; no frame runs before
        // the checks.
        e->OnSound();
        EXPECT_TRUE(SoundSetting::MixerMuted());
        EXPECT_TRUE(shownOff(soundOff));
        e->OnMusic();
        EXPECT_FALSE(SoundSetting::MusicMuted());
        EXPECT_FALSE(shownOff(musicOff));
        if (c.isHide) {
            EXPECT_FALSE(soundOn->activeSelf());
            EXPECT_TRUE(musicOn->activeSelf());
        }
        Destroy(root->gameObject());
        Frames(1);
    }
}
