// The weather, snow and town details through the real play scene and the generated levels: the
// rainy level 11, the snowy level 16, level 1's fair weather; lamps that light only in view, bins
// on the pavement, the confetti that goes by itself.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/GameLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "gameplay/world/LampCull.h"
#include "gameplay/world/SceneChanger.h"
#include "gameplay/world/SetGroundPosition.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class WeatherSceneTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        PhysicsSystem::Install(Engine::Get());
        GameLayers::Apply();
        Renderer::Install(std::make_unique<NullRenderer>());
    }
    void TearDown() override {
        PhysicsSystem::Uninstall();
        RenderSettings::Reset();
        LevelRuleTest::TearDown();
    }
    SceneChanger* Play(int level) {
        Player()->set_nowlevel(level);
        if (!LoadIngame()) return nullptr;
        Seconds(0.2);  // the weather is applied 0.1 s after the scene starts
        GameObject* weather = Find("Weather");
        return weather ? weather->GetComponent<SceneChanger>() : nullptr;
    }
    static bool Active(const std::string& name) {
        GameObject* g = FindEvenInactive(name);
        return g && g->activeInHierarchy();
    }
};

TEST_F(WeatherSceneTest, TheRainyLevelHasRainAndItsPresetsLook) {
    SceneChanger* changer = Play(11);
    ASSERT_TRUE(changer);
    ASSERT_EQ(changer->weatherList.size(), 4u);
    EXPECT_EQ(changer->appliedPreset(), 2);
    const WeatherData& rain = changer->weatherList[2];
    EXPECT_TRUE(rain.rain);
    EXPECT_TRUE(Active("Rain"));
    ASSERT_TRUE(RenderSettings::skybox);
    EXPECT_EQ(RenderSettings::skybox->GetColor("_Tint"), rain.skyColor);
    EXPECT_EQ(Find("Sun")->GetComponent<Light>()->color, rain.lightColor);
    // The harbour's water is the material the weather colours.
    GameObject* water = FindEvenInactive("HarbourWater");
    ASSERT_TRUE(water);
    auto shared = water->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->shader()->water());
    EXPECT_EQ(shared->GetColor("_horizonColor"), rain.waterColor);
    // The sky the camera draws is the rainy one, darker than the fair default.
    const CameraPass& pass = Renderer::current()->lastPlan().passes.at(0);
    EXPECT_TRUE(pass.sky);
    EXPECT_LT(pass.clearColor.b, RenderSettings::skyColor.b);
    // The rain falls around the camera rig, and no snow.
    Seconds(0.5);
    GameObject* rig = Find("CameraRig");
    EXPECT_NEAR(Find("Rain")->transform()->position().y, rig->transform()->position().y + 14, 1e-3f);
    for (const char* snow : {"Blizzard", "FastSnow", "FluffySnow"}) EXPECT_FALSE(Active(snow)) << snow;
    for (const LogLine& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Error) << line.text;
}

TEST_F(WeatherSceneTest, TheSnowyLevelShowsItsSnowAndFairLevelsShowNone) {
    ASSERT_TRUE(Play(16));
    EXPECT_TRUE(Active("FluffySnow"));
    EXPECT_FALSE(Active("FastSnow"));
    EXPECT_FALSE(Active("Blizzard"));
    EXPECT_FALSE(Active("Rain"));  // level 16's record asks for the bright afternoon
}

TEST_F(WeatherSceneTest, LevelOneIsFairWithoutSnow) {
    SceneChanger* changer = Play(1);
    ASSERT_TRUE(changer);
    EXPECT_EQ(changer->appliedPreset(), 0);  // its record's weather is 1
    EXPECT_FALSE(Active("Rain"));
    for (const char* snow : {"Blizzard", "FastSnow", "FluffySnow"}) EXPECT_FALSE(Active(snow)) << snow;
}

TEST_F(WeatherSceneTest, TheTownsDetailsDoTheirWork) {
    ASSERT_TRUE(Play(11));
    // Lamps: each projector is on exactly when its lamp head is in the camera's view.
    auto lamps = FindObjectsOfType<LampCull>(true);
    ASSERT_GT(lamps.size(), 10u);
    int on = 0;
    for (LampCull* lamp : lamps) {
        Projector* p = lamp->light.get();
        ASSERT_TRUE(p) << lamp->gameObject()->name();
        EXPECT_EQ(p->enabled(), lamp->GetComponent<MeshRenderer>()->isVisible()) << lamp->transform()->parent()->name();
        on += p->enabled();
    }
    EXPECT_LT(on, static_cast<int>(lamps.size()));  // the town is bigger than one view
    // Bins stand on the pavement (its top 0.18 above the ground), not where they were placed.
    auto bins = FindObjectsOfType<SetGroundPosition>(true);
    ASSERT_FALSE(bins.empty());
    for (SetGroundPosition* bin : bins) EXPECT_NEAR(bin->transform()->position().y, 0.18f + 0.05f, 0.01f);
    // The confetti on the central square removes itself.
    EXPECT_TRUE(FindEvenInactive("ConfettiBurst"));
    Seconds(6.5);
    EXPECT_FALSE(FindEvenInactive("ConfettiBurst"));
}
