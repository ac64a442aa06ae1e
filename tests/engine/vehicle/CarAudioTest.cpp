// The car's sounds: every source goes through the factory seam; engine pitch and volume follow
// the revolutions; the default factory's placement and clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

namespace {

// Puts a recording function into CarController's static audio source factory, so the tests can see
// what the car asks for as well as what it gets. The recorder passes each call on to
// DefaultAudioSource and then stores the arguments with the resulting source, so the sounds really
// play and end. SetUp installs it before a test makes its car; tests of the default behaviour set
// the factory to null first. Sources appear once frames run, which is why clips are assigned
// straight after the car is made.
struct MadeSource {
    GameObject* owner;
    std::string name;
    float minDistance, maxDistance, volume;
    bool hasClip, loop, playNow, destroyWhenFinished;
    AudioSource* source;
};

// At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
// samples. Tests that wait for a clip to finish rely on this.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds = 1) {
    return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
}

}  // namespace

class CarAudioTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        // Emptied before the recorder goes in, so the counts below start from zero.
        made.clear();
        CarController::audioSourceFactory = [this](GameObject* owner, const std::string& name, float minD, float maxD,
                                                   float volume, const std::shared_ptr<AudioClip>& clip, bool loop,
                                                   bool playNow, bool destroy) {
            AudioSource* s =
                CarController::DefaultAudioSource(owner, name, minD, maxD, volume, clip, loop, playNow, destroy);
            // Just the presence of a clip is noted, not which one it was.
            made.push_back({owner, name, minD, maxD, volume, clip != nullptr, loop, playNow, destroy, s});
            return s;
        };
    }
    // The clips must be set before the first frame, when the car makes its looping sources.
    CarController* MakeSoundingCar() {
        auto* car = MakeCar();
        car->engineClipIdle = Clip("idle");
        car->engineClipRunning = Clip("running");
        car->engineStartClip = Clip("start", 0.5);
        car->skidClip = Clip("skid");
        return car;
    }
    // The result points into made, so it is valid until the next source is recorded; null means no
    // source of that name was asked for.
    const MadeSource* Find(const std::string& name) const {
        for (const auto& m : made)
            if (m.name == name) return &m;
        return nullptr;
    }
    std::vector<MadeSource> made;
};

TEST_F(CarAudioTest, EverySourceIsMadeThroughTheSeam) {
    auto* car = MakeSoundingCar();
    Frames(2);
    // Two engine loops and the skid loop. The car spawns with its engine running, so no starter
    // sound is among them.
    ASSERT_EQ(made.size(), 3u);
    for (const char* name : {"Engine Sound Idle", "Engine Sound", "Skid Sound"}) {
        SCOPED_TRACE(name);
        const MadeSource* m = Find(name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->owner, car->gameObject());
        EXPECT_TRUE(m->hasClip);
        EXPECT_TRUE(m->loop);
        EXPECT_TRUE(m->playNow);
        EXPECT_FALSE(m->destroyWhenFinished);
        EXPECT_EQ(m->minDistance, car->audioMinDistance);
        EXPECT_EQ(m->maxDistance, car->audioMaxDistance);
    }
    EXPECT_EQ(car->engineSoundIdle.get(), Find("Engine Sound Idle")->source);
    EXPECT_EQ(car->engineSoundRunning.get(), Find("Engine Sound")->source);
    EXPECT_EQ(car->skidSound.get(), Find("Skid Sound")->source);

    // The starter sound comes only when a stopped engine is started, once, and goes when done.
    car->StartStopEngine();
    // This first call stopped the running engine, which makes no new source.
    EXPECT_EQ(made.size(), 3u);
    car->StartStopEngine();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made.back().name, "Engine Start Sound");
    EXPECT_TRUE(made.back().playNow);
    EXPECT_FALSE(made.back().loop);
    EXPECT_TRUE(made.back().destroyWhenFinished);
    car->StartStopEngine();  // ignored while starting
    EXPECT_EQ(made.size(), 4u);
    // A Handle turns false when its object is destroyed, which a plain pointer could not show.
    Handle<AudioSource> start = made.back().source;
    EXPECT_TRUE(start);
    // Longer than the 0.5 s start clip, with some frames to spare for the clean-up.
    RunFor(0.7);
    EXPECT_FALSE(start) << "destroyed once its clip has played";
}

// A missing clip means no source at all, not a silent one.
TEST_F(CarAudioTest, CarWithoutClipsMakesNoSources) {
    MakeCar();
    Frames(3);
    EXPECT_TRUE(made.empty());
}

TEST_F(CarAudioTest, EngineSoundFollowsRevolutions) {
    auto* car = MakeSoundingCar();
    car->maxspeed = 200;
    // Half a second of idling gives the baseline that the values under load are compared with.
    Drive(0.5);
    float idlePitch = car->engineSoundRunning->pitch;
    float idleRunningVolume = car->engineSoundRunning->volume;
    float idleIdleVolume = car->engineSoundIdle->volume;
    EXPECT_GT(idleIdleVolume, 0) << "the idle loop sounds at rest";

    vertical->set_value(1);
    float highestPitch = 0;
    // Four seconds of full throttle. The highest pitch is kept because a gear change can lower it
    // again before the last frame.
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        highestPitch = std::max(highestPitch, car->engineSoundRunning->pitch);
    }
    EXPECT_GT(highestPitch, idlePitch + 0.3f);
    EXPECT_LE(highestPitch, car->maxEngineSoundPitch + 1e-4f);
    EXPECT_GT(car->engineSoundRunning->volume, idleRunningVolume);
    EXPECT_LT(car->engineSoundIdle->volume, idleIdleVolume) << "the idle loop fades under load";

    vertical->set_value(0);
    car->StartStopEngine();
    // The sources live on after the engine stops; their volume fades as it winds down, so the
    // check waits 3 s.
    Drive(3);
    EXPECT_LT(car->engineSoundRunning->volume, 0.01f) << "silent once the engine has stopped";
    EXPECT_LT(car->engineSoundIdle->volume, 0.01f);
    EXPECT_GT(car->engineSoundRunning->pitch, 0) << "never pitch 0";
}

TEST_F(CarAudioTest, DefaultFactoryPlacesAndCleansUp) {
    CarController::audioSourceFactory = nullptr;
    auto* owner = GameObject::Create("Owner");
    // Away from the origin, so that the distance check below fails for a source left at (0, 0, 0).
    owner->transform()->set_position(Vector3(3, 1, 2));
    auto clip = Clip("c", 0.5);

    AudioSource* s = CarController::DefaultAudioSource(owner, "Horn", 2, 50, 0.7f, clip, true, true, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gameObject()->name(), "Horn");
    EXPECT_EQ(s->transform()->parent(), owner->transform());
    EXPECT_LT(Vector3::Distance(s->transform()->position(), Vector3(3, 1, 2)), 1e-5f);
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->priority, 128);
    EXPECT_EQ(s->minDistance, 2);
    EXPECT_EQ(s->maxDistance, 50);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->isPlaying());

    // An "All Audio Sources" child collects them.
    auto* all = GameObject::Create("All Audio Sources");
    all->transform()->SetParent(owner->transform(), false);
    AudioSource* quiet = CarController::DefaultAudioSource(owner, "Quiet", 1, 10, 1, clip, false, false, false);
    EXPECT_EQ(quiet->transform()->parent(), all->transform());
    EXPECT_FALSE(quiet->isPlaying());

    // Destroy-when-finished: at once without a clip, after the clip's length with one.
    Handle<AudioSource> none = CarController::DefaultAudioSource(owner, "None", 1, 10, 1, nullptr, false, true, true);
    Handle<AudioSource> once = CarController::DefaultAudioSource(owner, "Once", 1, 10, 1, clip, false, true, true);
    // One frame is enough to remove the source without a clip, while the other still has most of
    // its 0.5 s to play.
    Frames(1);
    EXPECT_FALSE(none);
    EXPECT_TRUE(once);
    RunFor(0.6);
    EXPECT_FALSE(once);
    // Without an owner there is nothing to attach to, and the result is null.
    EXPECT_EQ(CarController::DefaultAudioSource(nullptr, "x", 1, 2, 1, clip, false, false, false), nullptr);
}

TEST_F(CarAudioTest, EmptyFactoryFallsBackToTheDefault) {
    // Replaces the recorder from SetUp before the car's first frame, when it would be used.
    CarController::audioSourceFactory = nullptr;
    auto* car = MakeSoundingCar();
    Frames(2);
    ASSERT_TRUE(car->engineSoundRunning);
    EXPECT_EQ(car->engineSoundRunning->transform()->parent(), car->transform());
}
