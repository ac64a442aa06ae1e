// Playlists on the "PlaylistController": order, looping, shuffling, pausing, crossfades and the
// music volumes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/PlaylistController.h"
#include "tests/engine/audio/ManagerFixture.h"

using namespace engine;

namespace {
// Drives playlists through the static AudioManager calls and checks them from two sides: the
// controller's own state, and the play records that the null audio backend keeps. Music() filters
// those records down to the ones whose source carries the controller's object name, so other
// sounds don't count as songs. It returns copies in record order, so a test has to call it again
// to see whether a song has stopped since. Each test makes its manager first, starts a playlist
// and then lets frames pass before it looks at the result.
std::vector<AudioPlayRecord> Music() {
    std::vector<AudioPlayRecord> out;
    for (const auto& r : AudioSystem::nullBackend()->records())
        if (r.sourceName == PlaylistController::kObjectName) out.push_back(r);
    return out;
}
// One frame at 60 per second, plus a billionth so that a start exactly one frame late still passes
// after rounding.
constexpr double kFrame = 1.0 / 60 + 1e-9;
}  // namespace

TEST_F(ManagerTest, PlaylistPlaysItsSongsInOrderAndLoops) {
    MakeManager();
    EXPECT_EQ(AudioManager::FindPlaylistController(), nullptr);
    const double t0 = Now();
    AudioManager::StartPlaylist("Cover");
    PlaylistController* c = AudioManager::FindPlaylistController();
    ASSERT_NE(c, nullptr) << "made when the scene has none";
    EXPECT_EQ(c->gameObject()->name(), "PlaylistController");
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->playlistName(), "Cover");
    // The fifth song is due at 1.5 s and may be four frames late, about 1.567 s, so 1.6 s is just
    // long enough to see it start.
    RunFor(1.6);
    auto songs = Music();
    ASSERT_GE(songs.size(), 5u);
    const char* expected[] = {"a", "b", "c", "a", "b"};
    // The gaps are the song lengths: a takes 0.5 s, b 0.3 s and c 0.2 s, so the loop begins again
    // at 1.0.
    const double starts[] = {0, 0.5, 0.8, 1.0, 1.5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(songs[i].clipName, expected[i]) << i;
        // A song change can come up to a frame late and the lateness adds up, so song i may be i
        // frames off: nothing for the first, about 0.067 s for the fifth.
        EXPECT_NEAR(songs[i].startTime, t0 + starts[i], i * kFrame) << i;
    }
    EXPECT_FLOAT_EQ(songs[2].volume, 0.5f) << "the song's own volume";
}

TEST_F(ManagerTest, PlayMusicLeavesThePlayingPlaylistAloneAndReplacesAnother) {
    MakeManager();
    AudioManager::PlayMusic("InGame");
    RunFor(0.5);
    AudioManager::PauseMusic();
    AudioManager::PlayMusic("InGame");
    EXPECT_EQ(Music().size(), 1u) << "the same playlist, even paused, is not restarted";
    AudioManager::ResumeMusic();
    AudioManager::PlayMusic("Cover");
    ASSERT_EQ(Music().size(), 2u);
    EXPECT_EQ(Music()[1].clipName, "a");
    // Records stay in the list after their song ends, so the replaced song is still at index 0,
    // now marked stopped.
    EXPECT_TRUE(Music()[0].stopped());
    AudioManager::StopMusic();
    EXPECT_FALSE(AudioManager::FindPlaylistController()->isPlaying());
}

TEST_F(ManagerTest, PlaylistWithoutLoopStopsAfterItsLastSong) {
    MakeManager();
    AudioManager::StartPlaylist("Once");
    PlaylistController* c = AudioManager::FindPlaylistController();
    RunFor(0.6);
    EXPECT_FALSE(c->isPlaying());
    // Two records and no third show that the list ended instead of wrapping round.
    EXPECT_EQ(Music().size(), 2u);
    EXPECT_EQ(c->playlistName(), "Once");
}

TEST_F(ManagerTest, ShuffledPlaylistPlaysEverySongOncePerRound) {
    MakeManager();
    AudioManager::StartPlaylist("Mixed");
    RunFor(2.1);
    auto songs = Music();
    ASSERT_GE(songs.size(), 6u);
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) names.push_back(songs[round * 3 + i].clipName);
        std::sort(names.begin(), names.end());
        // The order inside a round is free, so each group of three is sorted first: c, a, b and b,
        // c, a both become a, b, c. A song repeated within a round would fail here.
        EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"})) << round;
    }
}

TEST_F(ManagerTest, PausedMusicResumesWhereItStoppedAndStillCountsAsPlaying) {
    MakeManager();
    AudioManager::StartPlaylist("InGame");
    PlaylistController* c = AudioManager::FindPlaylistController();
    RunFor(1.0);
    AudioManager::PauseAllPlaylists();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(c->isPaused());
    const float at = c->activeSource()->time();
    RunFor(3.0);
    // Compared exactly, since a paused source must not move at all during the three seconds.
    EXPECT_EQ(c->activeSource()->time(), at);
    AudioManager::UnpauseAllPlaylists();
    RunFor(0.5);
    EXPECT_NEAR(c->activeSource()->time(), at + 0.5f, 0.02f);
    EXPECT_EQ(Music().size(), 1u) << "no restart";
    AudioManager::StopAllPlaylists();
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(ManagerTest, MusicVolumeIsSongTimesControllerTimesMasterTimesPersistent) {
    MakeManager();
    AudioManager::StartPlaylist("InGame");
    PlaylistController* c = AudioManager::FindPlaylistController();
    AudioSource* src = c->activeSource();
    EXPECT_FLOAT_EQ(src->volume, 1.0f);
    AudioManager::set_playlistMasterVolume(0.5f);
    c->playlistVolume = 0.8f;
    Frames(1);
    // The song's 1.0 times the controller's 0.8 times the master's 0.5 is 0.4.
    EXPECT_FLOAT_EQ(src->volume, 0.4f);
    AudioManager::SetPersistentMusicVolume(0);
    // No frame runs between the call and this check, so the new volume has to reach the source
    // inside the call itself.
    EXPECT_EQ(src->volume, 0.0f) << "music off silences at once";
    AudioManager::SetPersistentMusicVolume(1);
    AudioManager::set_playlistMasterVolume(1);
    AudioManager::FadeAllPlaylistsToVolume(0.2f, 2.0f);
    RunFor(1.0);
    // Halfway through the fade from 0.8 to 0.2 is 0.5. One frame changes the volume by only 0.005,
    // well inside the tolerance.
    EXPECT_NEAR(c->playlistVolume, 0.5f, 0.02f);
    RunFor(1.1);
    // At 2.1 s the fade is over its end and must have landed on the target without overshooting.
    EXPECT_FLOAT_EQ(c->playlistVolume, 0.2f);
    EXPECT_FLOAT_EQ(src->volume, 0.2f);
}

TEST_F(ManagerTest, CrossfadeStartsTheNextSongBeforeTheEndAndOverlapsThem) {
    MakeManager();
    const double t0 = Now();
    AudioManager::StartPlaylist("Fade");
    RunFor(0.4);
    auto songs = Music();
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[1].clipName, "b");
    EXPECT_NEAR(songs[1].startTime, t0 + 0.3, kFrame);
    EXPECT_FALSE(songs[0].stopped()) << "both sound during the crossfade";
    // The clock moves from 0.4 s to 0.55 s, past the 0.5 s that song a lasts, so only b is left.
    RunFor(0.15);
    EXPECT_TRUE(Music()[0].stopped());
}

TEST_F(ManagerTest, UnknownOrUnplayablePlaylistsAreReportedAndChangeNothing) {
    MakeManager();
    AudioManager::StartPlaylist("InGame");
    PlaylistController* c = AudioManager::FindPlaylistController();
    AudioManager::StartPlaylist("GIFT");
    AudioManager::StartPlaylist("GIFT");
    // Two requests for the same unknown name give a single log line.
    EXPECT_EQ(log.Count("Playlist not found: GIFT"), 1);
    EXPECT_EQ(c->playlistName(), "InGame");
    EXPECT_TRUE(c->isPlaying());
    AudioManager::StartPlaylist("Broken");
    EXPECT_TRUE(log.Has("Playlist has no song to play: Broken"));
    // Unlike an unknown name, a known playlist with nothing playable does end the music that was
    // on.
    EXPECT_FALSE(c->isPlaying());
    Frames(5);
    AudioManager::StartPlaylist("");
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(ManagerTest, ControllerInTheSceneStartsItsStartPlaylist) {
    MakeManager();
    auto t = Template::Parse(R"({"name": "PlaylistController", "components": [
        {"type": "PlaylistController", "fields": {"startPlaylistName": "Cover", "playlistVolume": 0.5}}]})",
                             "PlaylistController");
    GameObject* go = Instantiate(t);
    go->set_name(PlaylistController::kObjectName);  // as a scene names it (instances get "(Clone)")
    auto* c = go->GetComponent<PlaylistController>();
    Frames(1);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->playlistName(), "Cover");
    // The manager must pick up the controller the scene brought and not make a second one.
    EXPECT_EQ(AudioManager::FindPlaylistController(), c);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_FLOAT_EQ(Music()[0].volume, 0.5f);
}
