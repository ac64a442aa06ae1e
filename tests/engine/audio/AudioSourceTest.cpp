// Audio sources on the recording backend: the play / pause / stop state machine, pitch, loops,
// one-shots, delays, the listener's pause and what each voice was given.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {
// Puts the source on an object of its own, whose name is what the backend records as sourceName.
AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip) {
    auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    return src;
}
}  // namespace

// Runs a 0.5 s clip to just before its end (0.45 s) and then just past it (0.51 s). The recorded
// stop must be t0 + 0.5 and not the time of the frame that noticed it.
TEST_F(AudioTest, PlayRecordsTheVoiceAndStopsExactlyWhenTheClipEnds) {
    auto* src = Source("Horn", Clip("horn", 0.5));
    src->volume = 0.8f;
    const double t0 = Now();
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(Played().records().size(), 1u);
    const auto& r = Played().records()[0];
    EXPECT_EQ(r.clipName, "horn");
    EXPECT_EQ(r.sourceName, "Horn");
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
    EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    EXPECT_FALSE(r.loop);
    EXPECT_DOUBLE_EQ(r.startTime, t0);
    RunFor(0.45);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), Now() - t0, 1e-6);
    RunFor(0.06);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(Played().records()[0].stopTime, t0 + 0.5, 1e-9);
    EXPECT_EQ(Played().playingVoiceCount(), 0);
}

// Follows one 1.0 s clip through 0.25 s of play, 2.0 s of pause and 0.5 s of play. Only 0.75 s of
// the clip is used up by then, so it must still be playing although 2.75 s have gone by.
TEST_F(AudioTest, PauseHoldsTimeUnPauseGoesOnStopEndsAtOnce) {
    auto* src = Source("Siren", Clip("siren", 1.0));
    const double t0 = Now();
    src->Play();
    RunFor(0.25);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    const float at = src->time();
    RunFor(2.0);
    EXPECT_EQ(src->time(), at);
    EXPECT_FALSE(Played().records()[0].stopped()) << "a pause is not an end";
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.5);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Stop rewinds to 0, whereas Pause kept the position.
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_DOUBLE_EQ(Played().records()[0].stopTime, Now());
    EXPECT_GT(Now() - t0, 2.7);
    src->UnPause();
    EXPECT_FALSE(src->isPlaying()) << "UnPause does not restart a stopped source";
}

// A clip of 1.0 s ends after 1.0 / pitch seconds: 0.5 at pitch 2 and 2.0 at pitch 0.5. Zero and
// negative pitches do not move the position at all, so the source stays playing at time 0.
TEST_F(AudioTest, PitchScalesPlayTimeAndZeroHoldsItSilently) {
    struct Case {
        float pitch;
        double ends;  // seconds after the start; < 0: never
    } cases[] = {{1, 1.0}, {2, 0.5}, {0.5, 2.0}, {0, -1}, {-1, -1}};
    for (const auto& c : cases) {
        auto* src = Source("Engine", Clip("hum", 1.0));
        src->pitch = c.pitch;
        const double t0 = Now();
        src->Play();
        // Longer than the slowest case that ends (2.0 s), so a source still playing now is one
        // that is held.
        RunFor(3.0);
        if (c.ends < 0) {
            EXPECT_TRUE(src->isPlaying()) << c.pitch;
            EXPECT_EQ(src->time(), 0.0f) << c.pitch;
            // Voice ids count the voices started, as the records do.
            const VoiceParams* p = Played().CurrentParams(static_cast<int>(Played().records().size()));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->paused) << "a voice at pitch 0 is paused, not fed a pitch of 0";
            // The position never left 0, so a normal pitch has the full 1.0 s still to play, and
            // 1.01 s just covers it.
            src->pitch = 1;
            RunFor(1.01);
            EXPECT_FALSE(src->isPlaying()) << c.pitch;
        } else {
            EXPECT_FALSE(src->isPlaying()) << c.pitch;
            EXPECT_NEAR(Played().records().back().stopTime, t0 + c.ends, 1e-9) << c.pitch;
        }
        // Removes the source before the next case, so held or finished sources do not pile up
        // across the loop.
        DestroyImmediate(src->gameObject());
    }
}

TEST_F(AudioTest, LoopWrapsAroundAndPlaysUntilStopped) {
    auto* src = Source("Rain", Clip("rain", 0.4));
    src->loop = true;
    src->Play();
    RunFor(1.0);
    EXPECT_TRUE(src->isPlaying());
    // After 1.0 s the 0.4 s clip has gone round twice (0.8 s) and stands 0.2 s into the third
    // round.
    EXPECT_NEAR(src->time(), 0.2f, 1e-3);
    EXPECT_TRUE(Played().records()[0].loop);
    EXPECT_FALSE(Played().records()[0].stopped());
    src->loop = false;  // turned off while playing: ends at the end of this round
    // 0.2 s of the round is left, so 0.25 s is enough to reach its end.
    RunFor(0.25);
    EXPECT_FALSE(src->isPlaying());
}

// Each one-shot gets a voice of its own: record 0 is the loop, and records 1 and 2 are two clicks
// started together, which overlap instead of replacing each other.
TEST_F(AudioTest, OneShotsPlayBesideTheMainClipAndEndOnTheirOwn) {
    auto* src = Source("Car", Clip("engine", 2.0));
    src->loop = true;
    src->Play();
    RunFor(0.1);
    const double t1 = Now();
    src->PlayOneShot(Clip("click", 0.3), 0.5f);
    src->PlayOneShot(Clip("click", 0.3), 1.0f);
    ASSERT_EQ(Played().records().size(), 3u);
    EXPECT_TRUE(Played().records()[1].oneShot);
    EXPECT_FLOAT_EQ(Played().records()[1].volume, 0.5f);
    // Outlasts the 0.3 s clicks, so both must have ended while the loop plays on.
    RunFor(0.5);
    EXPECT_NEAR(Played().records()[1].stopTime, t1 + 0.3, 1e-9);
    EXPECT_NEAR(Played().records()[2].stopTime, t1 + 0.3, 1e-9);
    EXPECT_TRUE(src->isPlaying()) << "the loop goes on";

    src->loop = false;
    src->Stop();
    src->PlayOneShot(Clip("click", 0.3));
    EXPECT_TRUE(src->isPlaying()) << "a one-shot alone makes the source play";
    // Stop ends one-shots as well as the main clip, which record 3 confirms.
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Played().records()[3].stopped());
}

// While the delay runs the source already counts as playing, though the backend has no voice yet.
// The 0.2 s clip then sounds from t0 + 0.5 to t0 + 0.7, whatever the frame times are.
TEST_F(AudioTest, PlayDelayedStartsAfterTheDelayOnRealTime) {
    auto* src = Source("Beep", Clip("beep", 0.2));
    const double t0 = Now();
    src->PlayDelayed(0.5f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(Played().records().empty());
    RunFor(0.6);
    ASSERT_EQ(Played().records().size(), 1u);
    EXPECT_NEAR(Played().records()[0].startTime, t0 + 0.5, 1e-9);
    RunFor(0.2);
    EXPECT_NEAR(Played().records()[0].stopTime, t0 + 0.7, 1e-9);
}

// Both clips last 1.0 s. During the 1.5 s pause the menu source plays to its end, while the other
// stays at 0 and needs its whole second afterwards.
TEST_F(AudioTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    auto* world = Source("World", Clip("wind", 1.0));
    auto* menu = Source("Menu", Clip("menu", 1.0));
    menu->ignoreListenerPause = true;
    world->Play();
    menu->Play();
    AudioListener::set_pause(true);
    RunFor(1.5);
    EXPECT_TRUE(world->isPlaying()) << "the listener's pause does not change isPlaying";
    EXPECT_EQ(world->time(), 0.0f);
    EXPECT_FALSE(menu->isPlaying());
    AudioListener::set_pause(false);
    RunFor(1.01);
    EXPECT_FALSE(world->isPlaying());
}

TEST_F(AudioTest, VoicesFollowVolumeMuteAndThePositionOf3DSources) {
    auto* src = Source("Fire", Clip("fire", 5.0));
    src->spatialBlend = 1;
    src->minDistance = 2;
    src->maxDistance = 40;
    src->mute = true;
    src->transform()->set_position(Vector3(3, 0, 4));
    src->Play();
    EXPECT_TRUE(Played().records()[0].mute);
    Frames(1);
    // The first voice started has id 1. The pointer is kept and read again after the changes
    // below, so the backend has to update a voice's parameters in place.
    const VoiceParams* p = Played().CurrentParams(1);
    ASSERT_NE(p, nullptr);
    // Mute reaches the voice as a gain of 0 and leaves the source's volume alone.
    EXPECT_EQ(p->gain, 0.0f);
    EXPECT_TRUE(p->spatial);
    EXPECT_EQ(p->position, Vector3(3, 0, 4));
    EXPECT_EQ(p->minDistance, 2.0f);
    src->mute = false;
    src->volume = 0.25f;
    src->transform()->set_position(Vector3(-1, 2, 0));
    // Changes to the source are passed to its voice as frames advance, so one must run before the
    // new values are read.
    Frames(1);
    EXPECT_EQ(p->gain, 0.25f);
    EXPECT_EQ(p->position, Vector3(-1, 2, 0));
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    auto* go = GameObject::Create("Ambience");
    // Switched off before the source is added, so that clip and loop are set by the time it is
    // enabled. The test leaves playOnAwake untouched and relies on it being on by default.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = Clip("birds", 3.0);
    src->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Played().records()[0].stopped());
    auto* silent = GameObject::Create("NoClip")->AddComponent<AudioSource>();
    // Without a clip, Play starts no voice, so the record count below stays at 1.
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_EQ(Played().records().size(), 1u);
}

// The clip lasts 5 s and one frame is run, so only the destruction can have ended the voice.
TEST_F(AudioTest, DestroyedSourceEndsItsVoices) {
    auto* src = Source("Temp", Clip("temp", 5.0));
    src->Play();
    Destroy(src->gameObject());
    Frames(1);
    EXPECT_TRUE(Played().records()[0].stopped());
    Frames(2);  // nothing left to advance, nothing dangling
    EXPECT_EQ(Played().playingVoiceCount(), 0);
}
