// The vehicle sound-source factory: where the sources go, how they are set up, their lifetime,
// the sound switches, and its use by the car controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CarController.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/NewAudioSource.h"
#include "tests/gameplay/vehicles/switching/SwitchingFixture.h"

using namespace engine;

// Makes vehicle sound sources through the factory and checks where they hang, how they are set up
// and when they disappear. A source goes under the owner's audio folder if there is one, otherwise
// under the owner, or at the scene root without an owner. It is also entered in the sound settings
// list, and it follows the sound switch. The last test reaches the factory through the car
// controller, which depends on Install having been called first.
class NewAudioSourceTest : public SwitchingFixture {
protected:
    // The list holds handles, so the comparison goes through the pointer behind each one.
    static bool Registered(AudioSource* source) {
        const auto& list = SoundSetting::viewAdditionSoundMuteInTimeFreezeList();
        return std::any_of(list.begin(), list.end(), [source](const Handle<AudioSource>& h) { return h.get() == source; });
    }
    // Length is given in samples at 8000 a second, so 0.5 seconds makes a clip of 4000 samples.
    static std::shared_ptr<AudioClip> Clip(float seconds) {
        return AudioClip::Create("beep", static_cast<int>(seconds * 8000), 1, 8000);
    }
};

TEST_F(NewAudioSourceTest, ASourceIsAFully3DRegisteredChildAtTheOwnersPose) {
    GameObject* owner = GameObject::Create("Car");
    owner->transform()->SetPositionAndRotation(Vector3(5, 1, -3), Quaternion::Euler(0, 30, 0));
    auto clip = Clip(1);
    // The numbers are minimum distance, maximum distance and volume. The three flags are loop,
    // play at once and destroy when finished, so this source must be silent after creation.
    AudioSource* s = NewAudioSource::Create(owner, "Engine", 4, 90, 0.6f, clip, true, false, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "Engine");
    EXPECT_EQ(s->transform()->parent(), owner->transform());  // no audio folder on this owner
    EXPECT_EQ(s->transform()->localPosition(), Vector3(0, 0, 0));
    // Compares world rotation, so the source has to take over the owner's 30 degree turn and not
    // keep one of its own.
    EXPECT_NEAR(Quaternion::Angle(s->transform()->rotation(), owner->transform()->rotation()), 0, 1e-3);
    EXPECT_EQ(s->priority, 128);
    EXPECT_EQ(s->minDistance, 4);
    EXPECT_EQ(s->maxDistance, 90);
    EXPECT_EQ(s->volume, 0.6f);
    EXPECT_EQ(s->clip, clip);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Registered(s));
}

TEST_F(NewAudioSourceTest, SourcesGatherUnderTheOwnersAudioFolder) {
    GameObject* owner = GameObject::Create("Car");
    GameObject* folder = GameObject::Create(NewAudioSource::kAudioFolderName);
    folder->transform()->SetParent(owner->transform(), false);
    // A second child that is not the audio folder, so the folder has to be found by its name.
    GameObject* deeper = GameObject::Create("Body");
    deeper->transform()->SetParent(owner->transform(), false);
    AudioSource* s = NewAudioSource::Create(owner, "Skid", 1, 50, 1, Clip(1), true, true, false);
    EXPECT_EQ(s->transform()->parent(), folder->transform());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(NewAudioSourceTest, DestroyWhenFinishedGoesAfterTheClipOrAtOnceWithoutOne) {
    GameObject* owner = GameObject::Create("Car");
    // Held by a handle because the source is about to be destroyed: a handle then tests as false,
    // where a raw pointer would dangle.
    Handle<AudioSource> noClip = NewAudioSource::Create(owner, "Click", 1, 10, 1, nullptr, false, true, true);
    ASSERT_TRUE(noClip);  // still answers in the frame it was made
    Frames(1);
    EXPECT_FALSE(noClip);

    Handle<AudioSource> shortOne = NewAudioSource::Create(owner, "Start", 1, 10, 1, Clip(0.5f), false, true, true);
    // Still inside the half-second clip. The next 0.2 brings the total to 0.6, past its end, and
    // the source must be gone.
    RunFor(0.4);
    EXPECT_TRUE(shortOne);
    RunFor(0.2);
    EXPECT_FALSE(shortOne);

    // No clip here either, but the destroy flag is off, so a missing clip alone does not remove a
    // source.
    Handle<AudioSource> kept = NewAudioSource::Create(owner, "Idle", 1, 10, 1, nullptr, true, false, false);
    RunFor(0.5);
    EXPECT_TRUE(kept);
}

TEST_F(NewAudioSourceTest, SourcesFollowTheSoundSwitch) {
    GameObject* owner = GameObject::Create("Car");
    // Muted before the source exists, so creation has to pick up the current state. The later
    // unmute must then reach a source that is already there.
    SoundSetting::set_MixerMuted(true);
    AudioSource* s = NewAudioSource::Create(owner, "Engine", 1, 10, 1, Clip(1), true, true, false);
    EXPECT_TRUE(s->mute);
    SoundSetting::set_MixerMuted(false);
    EXPECT_FALSE(s->mute);
}

TEST_F(NewAudioSourceTest, WithoutAnOwnerTheSourceIsASceneRoot) {
    // A missing owner is reported in the log but does not stop the creation.
    AudioSource* s = NewAudioSource::Create(nullptr, "Loose", 1, 10, 1, nullptr, false, false, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->parent(), nullptr);
    EXPECT_TRUE(log.HasContaining("has no owner"));
}

TEST_F(NewAudioSourceTest, InstalledTheCarControllerMakesItsSourcesHere) {
    // Install puts the factory into a static member of the car controller, so it applies beyond
    // this one car.
    NewAudioSource::Install();
    GameObject* car = MakeCar();
    GameObject* folder = GameObject::Create(NewAudioSource::kAudioFolderName);
    folder->transform()->SetParent(car->transform(), false);
    // Called through the controller's own hook, with the folder as the sign that the vehicle
    // factory answered.
    AudioSource* s = CarController::audioSourceFactory(car, "Engine", 5, 100, 0.5f, Clip(1), true, true, false);
    EXPECT_EQ(s->transform()->parent(), folder->transform());
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_TRUE(Registered(s));
    // The hook is static and would outlast the test, so it is removed here and must be empty
    // afterwards.
    NewAudioSource::Uninstall();
    EXPECT_FALSE(CarController::audioSourceFactory);
}
