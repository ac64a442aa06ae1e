// Freeze-sensitive sources: silent while game time is frozen, whoever froze it and whenever
// they were registered, and the hidden checker that follows the freeze in every scene.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/framework/shell/sound/SoundFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

// Covers sources registered as freeze-sensitive, the ones passed with true. They have two reasons
// to be silent, effects switched off or game time frozen, and sound again only when neither holds.
// A hidden SoundSetting object, made on registration and kept across scene loads, watches the
// freeze from frame to frame, so the tests run a frame after freezing or unfreezing before they
// look. The effects switch acts immediately and does not wait for that frame.
TEST_F(SoundTest, FrozenTimeSilencesFreezeSensitiveSourcesUntilTimeRunsAgain) {
    AudioSource* engineLoop = Source("EngineLoop", 10, true, true);
    AudioSource* click = Source("Click", 10, true, true);
    SoundSetting::AdditionSoundAudio(engineLoop, true);
    SoundSetting::AdditionSoundAudio(click, false);
    RunFor(0.5);

    Freeze();
    // The checker needs a frame to notice the freeze; the mute is not applied by the freeze call
    // itself.
    Frames(1);
    EXPECT_TRUE(engineLoop->mute);
    EXPECT_TRUE(engineLoop->isPaused());
    EXPECT_FALSE(click->mute) << "ordinary sources play on under a pause panel";
    EXPECT_TRUE(click->isPlaying());
    const float at = engineLoop->time();
    RunFor(1.0);
    EXPECT_TRUE(engineLoop->mute);
    // A full second runs by without the loop advancing, so it is paused as well as muted.
    EXPECT_EQ(engineLoop->time(), at);

    Unfreeze();
    Frames(1);
    EXPECT_FALSE(engineLoop->mute);
    EXPECT_TRUE(engineLoop->isPlaying());
    // The margin covers what may play during the frame that resumes it; the loop had played about
    // 0.5 s, so a restart would land far outside.
    EXPECT_NEAR(engineLoop->time(), at, 0.05f) << "resumed, not restarted";
}

TEST_F(SoundTest, AFreezeSensitiveSourceStartsMutedWhenEffectsAreOffOrTimeIsFrozen) {
    struct Case {
        // The expected mute is soundOff or frozen: only the case with neither starts audible.
        bool soundOff, frozen, muted;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound off " << c.soundOff << ", frozen " << c.frozen);
        SoundSetting::set_MixerMuted(c.soundOff);
        if (c.frozen) Freeze();
        Frames(2);  // the checker has seen the freeze long before the source arrives
        AudioSource* src = Source("Late", 10, true, true);
        SoundSetting::AdditionSoundAudio(src, true);
        // Read before another frame runs. The checker saw the freeze begin earlier, so
        // registration has to look at the current state for itself.
        EXPECT_EQ(src->mute, c.muted);
        Frames(3);
        EXPECT_EQ(src->mute, c.muted) << "nothing unmutes it while the reason holds";

        // Only cases that froze time undo it; in the first two cases the freezer object does not
        // exist yet.
        if (c.frozen) Unfreeze();
        SoundSetting::set_MixerMuted(false);
        // Gives the checker a frame to see time running again, since lifting the switch alone is
        // not enough after a freeze.
        Frames(1);
        EXPECT_FALSE(src->mute);
        EXPECT_TRUE(src->isPlaying());
        Destroy(src->gameObject());
        Frames(1);
    }
}

TEST_F(SoundTest, SoundOnWhileFrozenUnmutesOrdinarySourcesAtOnceAndTheOthersWhenTimeRuns) {
    AudioSource* loop = Source("EngineLoop", 10, true, true);
    AudioSource* click = Source("Click", 10, true, true);
    SoundSetting::AdditionSoundAudio(loop, true);
    SoundSetting::AdditionSoundAudio(click, false);
    Frames(1);

    // Effects go off before the freeze, so both reasons hold when the switch is turned back on.
    SoundSetting::set_MixerMuted(true);
    Freeze();
    Frames(2);
    SoundSetting::set_MixerMuted(false);
    EXPECT_FALSE(click->mute);
    EXPECT_TRUE(click->isPlaying());
    // The switch no longer silences it, but the freeze still does.
    EXPECT_TRUE(loop->mute);
    // Further frames show that the checker does not undo the mute while time stands still.
    Frames(3);
    EXPECT_TRUE(loop->mute);

    Unfreeze();
    Frames(1);
    EXPECT_FALSE(loop->mute);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(SoundTest, WhileEffectsAreOffTheEndOfAFreezeUnmutesNothing) {
    AudioSource* loop = Source("EngineLoop", 10, true, true);
    SoundSetting::AdditionSoundAudio(loop, true);
    Frames(1);
    SoundSetting::set_MixerMuted(true);
    Freeze();
    Frames(2);
    // The freeze ends while effects are still off, so the checker must leave the loop muted.
    Unfreeze();
    Frames(2);
    EXPECT_TRUE(loop->mute);
    EXPECT_FALSE(loop->isPlaying());
    // This removes the last reason for silence, and the loop resumes although its freeze ended
    // earlier.
    SoundSetting::set_MixerMuted(false);
    Frames(1);
    EXPECT_FALSE(loop->mute);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(SoundTest, TheHiddenCheckerIsMadeOnceAndNeverMakesItself) {
    // Nothing is made in advance; the first registration creates the checker.
    EXPECT_EQ(CheckerCount(), 0);
    SoundSetting::AdditionSoundAudio(Source("A", 1, false, false), true);
    ASSERT_EQ(CheckerCount(), 1);
    SoundSetting* checker = SoundSetting::TimeFreezeChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->gameObject()->name(), SoundSetting::kCheckerName);
    // The checker is itself a SoundSetting, so its start-up must not add a second component or
    // object.
    EXPECT_EQ(checker->gameObject()->GetComponents<SoundSetting>().size(), 1u);
    // Living in the persistent scene is what lets it outlast a scene change.
    EXPECT_EQ(checker->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());

    // Its own start-up, more registrations and a settings panel starting: still the one.
    Frames(3);
    SoundSetting::AdditionSoundAudio(Source("B", 1, false, false), false);
    // This panel has no toggles assigned, so starting it also shows that empty toggle fields are
    // accepted.
    GameObject::Create("SettingsPanel")->AddComponent<SoundSetting>();
    Frames(3);
    EXPECT_EQ(CheckerCount(), 1);
    EXPECT_EQ(SoundSetting::TimeFreezeChecker(), checker);
    EXPECT_EQ(SoundSetting::soundSettingList().size(), 2u) << "the checker and the panel";

    // Gone (by hand): the next need makes exactly one again.
    DestroyImmediate(checker->gameObject());
    // The old checker is already gone at this point, so the registration has to notice that and
    // make a new one.
    SoundSetting::AdditionSoundAudio(Source("C", 1, false, false), true);
    EXPECT_EQ(CheckerCount(), 1);
    Frames(2);
    // The replacement's own start-up has run by now and has not produced another.
    EXPECT_EQ(CheckerCount(), 1);
}

TEST_F(SoundTest, TheCheckerKeepsFollowingTheFreezeInTheNextScene) {
    testsupport::TempDir assets("sound-scenes");
    std::filesystem::create_directories(assets / "Scenes");
    // A minimal scene with one plain object and no sound setup, so a checker found after loading
    // must have come from before.
    std::ofstream(assets / "Scenes/Harbour.json") << R"({"scene": "Harbour", "objects": [{"name": "Quay"}]})";
    Resources::SetRoots({assets.path()});
    SceneManager::SetBuildList({"Harbour"});
    // Registered before the load so that the checker exists in time to be carried over.
    SoundSetting::AdditionSoundAudio(Source("Boot", 1, false, false), true);
    Frames(1);
    ASSERT_TRUE(SceneManager::LoadScene("Harbour"));
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Harbour");
    // One, not two or none: it survived the load and was not made again.
    EXPECT_EQ(CheckerCount(), 1);

    AudioSource* rain = Source("RainLoop", 10, true, true);
    SoundSetting::AdditionSoundAudio(rain, true);
    // The loop arrived after the scene change, so its mute shows that the carried-over checker is
    // still working.
    Freeze();
    Frames(1);
    EXPECT_TRUE(rain->mute);
    Unfreeze();
    Frames(1);
    EXPECT_FALSE(rain->mute);
}
