// The ambulance's siren as the player meets it: "ingame" with the generated level 1 and the
// generated ambulance "Car/car5", switched from the panel's siren button; its roof beacon pulses
// while the siren is on and stays dark while it is off.
#include "engine/audio/AudioSource.h"
#include "engine/render/LensFlare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/vehicles/AmbulanceLight.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/OpenAmbulanceDecorate.h"
#include "gameplay/vehicles/TruckUi.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class AmbulanceSirenTest : public levelrule::GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        Player()->set_nowlevel(1);
        Player()->set_nowCar("car5");
    }
};

TEST_F(AmbulanceSirenTest, TheSirenButtonSwitchesTheSirenAndTheBeaconPulses) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Seconds(1.5);
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    auto* effects = car->GetComponent<CarComponent>();
    ASSERT_TRUE(effects);
    ASSERT_TRUE(effects->ambulanceAudio) << "the ambulance carries the siren clip";
    AudioSource* siren = effects->carAudioSource.get();
    ASSERT_TRUE(siren);
    EXPECT_TRUE(siren->loop);
    EXPECT_FALSE(siren->isPlaying());
    auto* beacon = car->GetComponentInChildren<AmbulanceLight>(true);
    ASSERT_TRUE(beacon);
    LensFlare* flare = beacon->light.get();
    ASSERT_TRUE(flare);
    EXPECT_EQ(flare->brightness, 0) << "the beacon starts dark";
    ASSERT_GT(beacon->Brightness, 0);

    // The panel's siren button, bound on the driving panel.
    auto* ui = FindObjectOfType<TruckUi>(true);
    ASSERT_TRUE(ui && ui->ambulanceLightButton);
    GameObject* button = ui->ambulanceLightButton.get();
    auto* decorate = button->GetComponent<OpenAmbulanceDecorate>();
    ASSERT_TRUE(decorate && decorate->sprite1 && decorate->sprite2);
    Image* image = decorate->image.get();
    ASSERT_TRUE(image);

    button->GetComponent<Button>()->Press();
    EXPECT_TRUE(effects->isPlayLight);
    EXPECT_TRUE(siren->isPlaying());
    EXPECT_EQ(image->sprite(), decorate->sprite1);

    // The beacon rises to its peak, falls back to 0 and rises again, at `speed` per second.
    const float rise = beacon->Brightness / beacon->speed;
    float peak = 0;
    bool fell = false;
    for (int i = 0; i < static_cast<int>((3 * rise + 0.5f) / levelrule::kStep); ++i) {
        Frames(1);
        peak = std::max(peak, flare->brightness);
        if (peak >= beacon->Brightness && flare->brightness < beacon->Brightness * 0.1f) fell = true;
        EXPECT_LE(flare->brightness, beacon->Brightness + 1e-4f);
        EXPECT_GE(flare->brightness, 0);
    }
    EXPECT_NEAR(peak, beacon->Brightness, 1e-4f);
    EXPECT_TRUE(fell) << "the beacon never fell back";

    // The second press: siren paused, beacon dark and holding there, the off sprite.
    const float pulse = beacon->nowBrightness;
    button->GetComponent<Button>()->Press();
    EXPECT_FALSE(effects->isPlayLight);
    EXPECT_FALSE(siren->isPlaying());
    EXPECT_EQ(image->sprite(), decorate->sprite2);
    Seconds(1);
    EXPECT_EQ(flare->brightness, 0);
    EXPECT_EQ(beacon->nowBrightness, pulse) << "the pulse waits where it stopped";
}

TEST_F(AmbulanceSirenTest, TheSirenButtonOfACarWithoutEffectsLogsAndChangesNothing) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Seconds(1.5);
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    Destroy(car->GetComponent<CarComponent>());
    Frames(1);
    auto* ui = FindObjectOfType<TruckUi>(true);
    ASSERT_TRUE(ui && ui->ambulanceLightButton);
    ui->ambulanceLightButton->GetComponent<Button>()->Press();
    EXPECT_TRUE(log.HasContaining("the player car has no CarComponent"));
}
