// The two switches: where they are kept, how they come back after a restart, and what they do
// to every registered source (mute, pause, resume without replaying).
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Engine.h"
#include "tests/framework/shell/sound/SoundFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

// Checks the effects and music switches from storage through to playback. A switch is kept as a
// volume preference, 0 for muted and 1 for on, and a missing key counts as on. Setting it stores
// the volume, then mutes and pauses the sources registered for that switch, or the playlist in the
// case of music. Sources must first be handed to AdditionSoundAudio or AdditionMusicAudio, which
// apply the current state at once. Unmuting resumes only what the switch itself paused.
TEST_F(SoundTest, NothingStoredReadsAsBothSwitchesOn) {
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::kSoundVolumeKey));
    EXPECT_FALSE(SoundSetting::MixerMuted());
    EXPECT_FALSE(SoundSetting::MusicMuted());
    AudioSource* src = Source("Horn", 1, false, true);
    SoundSetting::AdditionSoundAudio(src, false);
    EXPECT_FALSE(src->mute);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(SoundTest, SwitchesAreThePersistentVolumesAndSurviveARestart) {
    struct Case {
        bool soundOff, musicOff;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound off " << c.soundOff << ", music off " << c.musicOff);
        // Each case gets its own folder, so no stored value leaks from one combination to the
        // next.
        testsupport::TempDir profile("sound-profile");
        ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
        SoundSetting::set_MixerMuted(c.soundOff);
        SoundSetting::set_MusicMuted(c.musicOff);
        // The -1 default tells a key that was never written apart from a stored 0, which means
        // muted.
        EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::kSoundVolumeKey, -1), c.soundOff ? 0.0f : 1.0f);
        EXPECT_EQ(PlayerPrefs::GetFloat(AudioManager::kMusicVolumeKey, -1), c.musicOff ? 0.0f : 1.0f);

        // A new run: nothing in memory, the same profile folder.
        PlayerPrefs::Close();
        // Comes after Close, so it empties memory and leaves the saved profile alone; with the
        // folder still open the values under test could be lost.
        PlayerPrefs::DeleteAll();
        Engine::Get().ResetForTests();
        // The registry is static and would otherwise carry entries from the previous run over the
        // engine reset.
        SoundSetting::ResetRegistry();
        AudioSystem::Install(true);
        Frames(1);
        // Reopened before any switch is read, so the values below can only come from the folder.
        ASSERT_TRUE(PlayerPrefs::Open(profile.path()));

        EXPECT_EQ(SoundSetting::MixerMuted(), c.soundOff);
        EXPECT_EQ(SoundSetting::MusicMuted(), c.musicOff);
        AudioSource* effect = Source("Click", 1, false, false);
        AudioSource* tune = Source("Tune", 1, true, false);
        SoundSetting::AdditionSoundAudio(effect, false);
        SoundSetting::AdditionMusicAudio(tune);
        // No frame has run since registration, so the stored switch is applied by the registering
        // call itself.
        EXPECT_EQ(effect->mute, c.soundOff);
        EXPECT_EQ(tune->mute, c.musicOff);
        // Closed before the temporary folder goes out of scope at the end of the case.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(SoundTest, EffectsSwitchMutesAndPausesEveryRegisteredSourceAndOnlyThose) {
    AudioSource* engineLoop = Source("EngineLoop", 5, true, true);
    // Never started: it has to be muted with the others, yet stay silent when the switch comes
    // back on.
    AudioSource* idle = Source("Idle", 1, false, false);
    AudioSource* horn = Source("Horn", 3, false, true);
    AudioSource* tune = Source("Tune", 5, true, true);
    AudioSource* stranger = Source("Stranger", 5, true, true);  // never registered
    // This overload takes several sources in one call; the horn below goes through the
    // single-source one.
    SoundSetting::AdditionSoundAudio({engineLoop, idle}, false);
    SoundSetting::AdditionSoundAudio(horn, false);
    SoundSetting::AdditionMusicAudio(tune);
    RunFor(0.5);

    SoundSetting::set_MixerMuted(true);
    for (AudioSource* s : {engineLoop, idle, horn}) EXPECT_TRUE(s->mute) << s->name();
    EXPECT_TRUE(engineLoop->isPaused());
    EXPECT_TRUE(horn->isPaused());
    // Muted like the rest but not started by the switch.
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_FALSE(tune->mute) << "music has its own switch";
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_FALSE(stranger->mute);
    // About 0.5 s into a 3-second clip, which leaves room for the resumed half second below
    // without reaching the end.
    const float hornAt = horn->time();
    RunFor(1.0);
    // Exact equality is right here because a paused source does not advance at all.
    EXPECT_EQ(horn->time(), hornAt) << "paused, not running on silently";

    SoundSetting::set_MixerMuted(false);
    for (AudioSource* s : {engineLoop, idle, horn}) EXPECT_FALSE(s->mute) << s->name();
    EXPECT_TRUE(engineLoop->isPlaying());
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_FALSE(idle->isPlaying()) << "a source that was not playing is not started";
    RunFor(0.5);
    // From about 0.5 the horn should reach about 1.0; the 0.02 margin allows for frame steps. A
    // restart would give about 0.5 and fail.
    EXPECT_NEAR(horn->time(), hornAt + 0.5f, 0.02f) << "resumed where it stopped";

    SoundSetting::set_MusicMuted(true);
    EXPECT_TRUE(tune->mute);
    EXPECT_TRUE(tune->isPaused());
    // The music switch leaves effects alone, the reverse of the check on the tune above.
    EXPECT_FALSE(engineLoop->mute);
    SoundSetting::set_MusicMuted(false);
    EXPECT_FALSE(tune->mute);
    EXPECT_TRUE(tune->isPlaying());
}

TEST_F(SoundTest, UnmutingResumesOnlyWhatTheSwitchPausedAndNeverReplays) {
    // The recording backend keeps a record of the voices played, which shows a replay even after
    // it has ended.
    NullAudioBackend& played = *AudioSystem::nullBackend();
    // Finished before the switch: stays finished.
    AudioSource* finished = Source("Finished", 0.2, false, true);
    // A one-shot beside no main clip, finished.
    AudioSource* shot = Source("Shot", 0.2, false, false);
    shot->PlayOneShot(Clip("shotClip", 0.1));
    // Paused by the switch, then stopped by its owner while muted.
    AudioSource* stopped = Source("Stopped", 2, false, true);
    // Paused by its owner before the switch: the owner's pause stands.
    AudioSource* ownerPaused = Source("OwnerPaused", 2, false, true);
    SoundSetting::AdditionSoundAudio({finished, shot, stopped, ownerPaused}, false);
    // Longer than the 0.2 s and 0.1 s clips, which end here, but well short of the 2-second ones.
    RunFor(0.3);
    ownerPaused->Pause();
    ASSERT_FALSE(finished->isPlaying());
    ASSERT_FALSE(shot->isPlaying());
    // Counted after the legitimate starts, so any later increase is an unwanted replay.
    const size_t voices = played.records().size();

    SoundSetting::set_MixerMuted(true);
    // Stopping clears the claim to be resumed, even though the switch had paused this source.
    stopped->Stop();
    SoundSetting::set_MixerMuted(false);
    RunFor(0.5);

    EXPECT_FALSE(finished->isPlaying());
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_TRUE(ownerPaused->isPaused());
    // The playing checks alone are not enough: a replayed 0.2 s clip would already be over after
    // the 0.5 s run, but its record would remain.
    EXPECT_EQ(played.records().size(), voices) << "no clip started again";
}

TEST_F(SoundTest, RegistrationIgnoresMissingAndRepeatedSourcesAndPrunesDestroyedOnes) {
    AudioSource* a = Source("A", 1, false, false);
    AudioSource* b = Source("B", 1, false, false);
    SoundSetting::AdditionSoundAudio(nullptr, false);
    SoundSetting::AdditionSoundAudio(a, false);
    SoundSetting::AdditionSoundAudio(a, false);
    // Nulls and repeats inside one list are dropped just as they are across separate calls.
    SoundSetting::AdditionSoundAudio({a, nullptr, a}, false);
    EXPECT_EQ(SoundSetting::viewAdditionSoundList().size(), 1u);
    SoundSetting::AdditionMusicAudio(nullptr);
    EXPECT_TRUE(SoundSetting::viewAdditionMusicList().empty());

    Destroy(a->gameObject());
    Frames(1);
    // Registering another source is what clears out the destroyed one, so the list holds one
    // entry, not two.
    SoundSetting::AdditionSoundAudio(b, false);
    ASSERT_EQ(SoundSetting::viewAdditionSoundList().size(), 1u);
    EXPECT_EQ(SoundSetting::viewAdditionSoundList()[0].get(), b);
    SoundSetting::set_MixerMuted(true);  // a destroyed source in a list is skipped, not touched
    EXPECT_TRUE(b->mute);
}

TEST_F(SoundTest, MusicSwitchPausesThePlaylistAndResumesItInPlace) {
    auto* manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Playlist cover;
    cover.name = "Cover";
    // The 20-second song outlasts the whole test, so reaching its end cannot be mistaken for a
    // pause.
    cover.songs.push_back({Clip("coverSong", 20), 1});
    manager->musicPlaylists.push_back(cover);
    AudioManager::StartPlaylist("Cover");
    PlaylistController* controller = AudioManager::FindPlaylistController();
    ASSERT_NE(controller, nullptr);
    RunFor(1.0);

    // The playlist's source was never registered by hand; the music switch reaches the controller
    // on its own.
    SoundSetting::set_MusicMuted(true);
    EXPECT_TRUE(controller->isPaused());
    const float at = controller->activeSource()->time();
    RunFor(2.0);
    // Two seconds pass without the position moving, so the song is paused and not merely silent.
    EXPECT_EQ(controller->activeSource()->time(), at);

    SoundSetting::set_MusicMuted(false);
    EXPECT_FALSE(controller->isPaused());
    RunFor(0.5);
    // Continues from the saved position; beginning again would give about 0.5 instead of about
    // 1.5.
    EXPECT_NEAR(controller->activeSource()->time(), at + 0.5f, 0.02f);
    EXPECT_EQ(controller->playlistName(), "Cover");
}
