// The audio manager: sound groups from a template, volumes and their persistence, voice limits,
// 3D instances, fades, and the show / hide message sounds.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/EventSounds.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/ManagerFixture.h"

using namespace engine;

// The volume passed to PlaySound is multiplied by the group's own from the template: 0.8 x 0.5 =
// 0.4. Each instance is a source on a child object named after its group, and it is free for reuse
// once the 0.3 s clip has run out.
TEST_F(ManagerTest, GroupsFromTheTemplatePlayOnChildSourcesAtTheirVolume) {
    AudioManager* m = MakeManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_TRUE(AudioManager::HasSoundGroup("Buy"));
    AudioSource* src = AudioManager::PlaySound("Buy", 0.8f);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->gameObject()->name(), "Buy");
    EXPECT_EQ(src->transform()->parent(), m->transform());
    ASSERT_EQ(Played().records().size(), 1u);
    EXPECT_EQ(Played().records()[0].clipName, "buy");
    EXPECT_EQ(Played().records()[0].sourceName, "Buy");
    EXPECT_FLOAT_EQ(Played().records()[0].volume, 0.4f);
    EXPECT_TRUE(AudioManager::IsSoundGroupPlaying("Buy"));
    RunFor(0.35);
    EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("Buy"));
    AudioSource* again = AudioManager::PlaySound("Buy");
    EXPECT_EQ(again, src) << "a finished voice is used again";
}

TEST_F(ManagerTest, EmptyUnknownAndManagerlessPlaysAreQuietOrWarnOnce) {
    EXPECT_EQ(AudioManager::PlaySound(""), nullptr);
    EXPECT_EQ(AudioManager::PlaySound("Cheer"), nullptr) << "no manager yet";
    MakeManager();
    // Drops whatever was logged so far, so the line total below counts just the loop's two
    // warnings.
    log.Clear();
    // Repeated so that a warning given per call would show up as 3. The empty name must stay
    // without a warning in every round.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioManager::PlaySound("Explo_Small"), nullptr);
        EXPECT_EQ(AudioManager::PlaySound("Silent"), nullptr);
        EXPECT_EQ(AudioManager::PlaySound(""), nullptr);
    }
    EXPECT_EQ(log.Count("Sound group not found: Explo_Small"), 1);
    EXPECT_EQ(log.Count("Sound group has no clips: Silent"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(Played().records().empty());
    // Nothing is checked after these two: they only have to return when given an empty name.
    AudioManager::StopAllOfSound("");
    AudioManager::FadeOutAllOfSound("", 1);
}

// A volume never set is told apart from one set to 0: the persistent getters return an empty
// optional at first, while SoundVolume() falls back to 1. Setting a volume writes it to
// PlayerPrefs and rescales the sources already playing.
TEST_F(ManagerTest, PersistentVolumesStartUnsetAndApplyToWhatPlays) {
    MakeManager();
    EXPECT_FALSE(AudioManager::PersistentSoundVolume().has_value());
    EXPECT_FALSE(AudioManager::PersistentMusicVolume().has_value());
    EXPECT_EQ(AudioManager::SoundVolume(), 1.0f);
    AudioSource* fire = AudioManager::PlaySound("Fire_Loop");
    AudioManager::SetPersistentSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioManager::kSoundVolumeKey), 0.5f);
    EXPECT_FLOAT_EQ(fire->volume, 0.5f) << "the playing loop follows at once";
    AudioManager::SetPersistentSoundVolume(0);
    ASSERT_TRUE(AudioManager::PersistentSoundVolume().has_value());
    EXPECT_EQ(*AudioManager::PersistentSoundVolume(), 0.0f);
    EXPECT_EQ(fire->volume, 0.0f);
    // At volume 0 a play still returns a source, so callers need not treat a muted game as a
    // failed play.
    AudioSource* buy = AudioManager::PlaySound("Buy");
    EXPECT_EQ(buy->volume, 0.0f);
    AudioManager::SetPersistentSoundVolume(7);  // out of range: kept within 0..1
    EXPECT_EQ(*AudioManager::PersistentSoundVolume(), 1.0f);
    AudioManager::SetPersistentMusicVolume(0);
    // Zero has to be stored like any other value, or muted music would read as unset.
    EXPECT_TRUE(PlayerPrefs::HasKey(AudioManager::kMusicVolumeKey));
    EXPECT_EQ(*AudioManager::PersistentMusicVolume(), 0.0f);
}

// Covers both ways a group varies: Crowd draws volume and pitch from its ranges on each play, and
// Help steps through its clips in order.
TEST_F(ManagerTest, RandomRangesStayWithinBoundsAndSequentialVariationsGoInTurn) {
    MakeManager();
    std::set<float> volumes;
    for (int i = 0; i < 40; ++i) {
        AudioSource* s = AudioManager::PlaySound("Crowd");
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->volume, 0.5f);
        EXPECT_LE(s->volume, 0.8f);
        EXPECT_GE(s->pitch, 0.9f);
        EXPECT_LE(s->pitch, 1.1f);
        volumes.insert(s->volume);
    }
    // Staying in bounds would also hold for a constant, so the 40 plays must give more than 10
    // different volumes.
    EXPECT_GT(volumes.size(), 10u);
    AudioSource* fixed = AudioManager::PlaySound("Buy", 1, 1.5f);
    EXPECT_EQ(fixed->pitch, 1.5f) << "a given pitch replaces the variation's";

    // Empties the records so that the indexes below start at the first Help play.
    Played().ClearRecords();
    for (int i = 0; i < 3; ++i) AudioManager::PlaySound("Help");
    ASSERT_EQ(Played().records().size(), 3u);
    EXPECT_EQ(Played().records()[0].clipName, "help1");
    EXPECT_EQ(Played().records()[1].clipName, "help2");
    // The second variation carries its own volume of 0.5 in the template, which applies to that
    // clip alone.
    EXPECT_FLOAT_EQ(Played().records()[1].volume, 0.5f);
    EXPECT_EQ(Played().records()[2].clipName, "help1");
}

// Horn4 allows 2 voices and its clip lasts 1.0 s, so at 0.2 s both earlier horns are still
// sounding when the third is asked for. The first must give way.
TEST_F(ManagerTest, AGroupAtItsVoiceLimitStopsItsOldestInstance) {
    AudioManager* m = MakeManager();
    AudioManager::PlaySound("Horn4");
    RunFor(0.1);
    AudioManager::PlaySound("Horn4");
    RunFor(0.1);
    // Read just before the third play. No frame runs in between, so the first horn's stop must
    // fall on exactly this time.
    const double t = Now();
    AudioManager::PlaySound("Horn4");
    auto horns = Played().RecordsOf("horn");
    ASSERT_EQ(horns.size(), 3u);
    EXPECT_DOUBLE_EQ(horns[0].stopTime, t);
    EXPECT_FALSE(horns[1].stopped());
    EXPECT_FALSE(horns[2].stopped());
    int children = 0;
    for (Transform* c : m->transform()->children()) children += c->gameObject()->name() == "Horn4" ? 1 : 0;
    // Two children for three plays: the stopped horn's source is taken over by the new one instead
    // of a third being made.
    EXPECT_EQ(children, 2);
}

// Fire_Loop never ends by itself, so silence here can only come from the fade or the stop calls.
TEST_F(ManagerTest, StopAndFadeOutEndEveryInstanceOfAGroup) {
    MakeManager();
    AudioSource* a = AudioManager::PlaySound("Fire_Loop");
    AudioSource* b = AudioManager::PlaySound("Fire_Loop", 0.5f);
    AudioManager::PlaySound("Buy");
    AudioManager::FadeOutAllOfSound("Fire_Loop", 1.0f);
    RunFor(0.5);
    // Each instance fades from its own volume: halfway through the 1 s fade, 1.0 is down to 0.5
    // and 0.5 to 0.25. The tolerances leave room for the frame steps.
    EXPECT_NEAR(a->volume, 0.5f, 0.02f);
    EXPECT_NEAR(b->volume, 0.25f, 0.01f);
    // Brings the total to 1.05 s, just past the end of the fade, when the sources must have
    // stopped and not merely be at volume 0.
    RunFor(0.55);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    AudioManager::PlaySound("Fire_Loop");
    AudioManager::StopAllOfSound("Fire_Loop");
    EXPECT_FALSE(AudioManager::IsSoundGroupPlaying("Fire_Loop"));
    AudioManager::PlaySound("Fire_Loop");
    AudioManager::StopEverything();
    EXPECT_EQ(Played().playingVoiceCount(), 0);
}

// A 3D instance either takes its place from a transform or keeps up with it, and both stay tied to
// that transform for StopAllSoundsOfTransform.
TEST_F(ManagerTest, ThreeDimensionalInstancesStandAtOrFollowTheirTransform) {
    MakeManager();
    auto* firePoint = GameObject::Create("FirePoint");
    firePoint->transform()->set_position(Vector3(10, 0, 5));
    AudioSource* at = AudioManager::PlaySound3DAtTransform("Fire_Loop", firePoint->transform());
    EXPECT_EQ(at->spatialBlend, 1.0f);
    EXPECT_EQ(at->minDistance, 3.0f);
    EXPECT_EQ(at->transform()->position(), Vector3(10, 0, 5));
    auto* car = GameObject::Create("Car");
    AudioSource* follow = AudioManager::PlaySound3DFollowTransform("Fire_Loop", car->transform());
    car->transform()->set_position(Vector3(0, 1, 2));
    Frames(1);
    EXPECT_EQ(follow->transform()->position(), Vector3(0, 1, 2));
    EXPECT_EQ(at->transform()->position(), Vector3(10, 0, 5));
    // Both sources belong to Fire_Loop, so this shows that the stop picks by transform and not by
    // group.
    AudioManager::StopAllSoundsOfTransform(firePoint->transform());
    EXPECT_FALSE(at->isPlaying());
    EXPECT_TRUE(follow->isPlaying());
    Destroy(car);
    // Destroy is followed by frames before the check, as it takes effect while the engine runs,
    // not at the call.
    Frames(2);
    EXPECT_FALSE(follow->isPlaying()) << "a loop stops with what it followed";
    AudioSource* flat = AudioManager::PlaySound3DAtPosition("Buy", Vector3(1, 2, 3));
    EXPECT_EQ(flat->transform()->position(), Vector3(1, 2, 3));
    // A plain play must come out flat even right after a 3D play of the same group.
    AudioSource* plain = AudioManager::PlaySound("Buy");
    EXPECT_EQ(plain->spatialBlend, 0.0f);
}

// A message plays the group named by the EventSounds on its object, or the manager's group if that
// component leaves it unset. The panel sets only its show group, so its hide falls through to the
// manager's.
TEST_F(ManagerTest, ShowAndHideMessagesPlayTheConfiguredGroups) {
    AudioManager* m = MakeManager();
    auto* panel = GameObject::Create("WinPanel");
    auto* sounds = panel->AddComponent<EventSounds>();
    sounds->showSoundGroup = "Buy";
    panel->SendMessage("QEMOUIShow", {}, SendMessageOptions::DontRequireReceiver);
    panel->SendMessage("QEMOUIHide", {}, SendMessageOptions::DontRequireReceiver);
    m->gameObject()->SendMessage("QEMOUIShow", {}, SendMessageOptions::DontRequireReceiver);
    auto* bare = GameObject::Create("NoSound");
    // Has no EventSounds, so it must add no record. The expected total of 3 depends on that.
    bare->SendMessage("QEMOUIShow", {}, SendMessageOptions::DontRequireReceiver);
    ASSERT_EQ(Played().records().size(), 3u);
    EXPECT_EQ(Played().records()[0].clipName, "buy") << "its own group";
    EXPECT_EQ(Played().records()[1].clipName, "hide") << "the manager's hide group";
    EXPECT_EQ(Played().records()[2].clipName, "show") << "the manager's own object";
    // The unanswered message must not be logged either, which is why the sends use
    // DontRequireReceiver.
    EXPECT_EQ(log.CountContaining("QEMOUI"), 0);
}
