// The level's weather preset, the snow choice, the rain follower and the snow emitter.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "framework/data/Main.h"
#include "gameplay/world/LevelCreater_Helicopter.h"
#include "gameplay/world/SceneChanger.h"
#include "gameplay/world/SnowChange.h"
#include "gameplay/world/SnowCtrl.h"
#include "gameplay/world/weatherFollow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"

using namespace engine;

// Checks how a level's weather number becomes the look of the scene: SceneChanger turns it into
// one preset of its list and writes that into the skybox tint, the water's horizon, the light and
// the rain object. The skybox and the player's data are global, so WeatherTest resets them around
// its cases and supplies its own sky, water and light to read results from. SnowTest covers the
// separate choice among three snow effects, made by a level when it starts or by a direct call.
// The last case lets followers place the rain and the snow emitter.
class WeatherTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
        RenderSettings::Reset();
        RenderSettings::skybox = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
        water = std::make_shared<Material>(Shader::Find("FX/Water"));
        GameObject* sun = GameObject::Create("Sun");
        light = sun->AddComponent<Light>();
        rain = GameObject::Create("Rain");
        GameObject* holder = GameObject::Create("SceneChanger");
        changer = holder->AddComponent<SceneChanger>();
        changer->water = water;
        changer->light = light;
        changer->rain = rain;
        // Four presets told apart by the sky's red; the third has rain.
        for (int i = 0; i < 4; ++i) {
            WeatherData w;
            w.skyColor = Color(0.1f * (i + 1), 0.5f, 0.5f, 1);
            w.waterColor = Color(0.2f, 0.1f * (i + 1), 0.6f, 1);
            w.lightColor = Color(1, 1 - 0.1f * i, 0.9f, 1);
            w.lightValue = 0.5f + 0.25f * i;
            // Index 2 is weather 3 in a level record, where presets count from 1 and 0 asks for a
            // random one.
            w.rain = i == 2;
            changer->weatherList.push_back(w);
        }
    }
    void TearDown() override {
        RenderSettings::Reset();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    // Both calls are needed: the changer takes its weather from the record of the current level,
    // so the level must be selected as well.
    void SetLevelWeather(int level, int weather) {
        Main::Sington()->GetUserData()->set_nowlevel(level);
        Main::Sington()->GetNowLevelData(level)->set_weather(weather);
    }
    float skyRed() const { return RenderSettings::skybox->GetColor("_Tint").r; }

    std::shared_ptr<Material> water;
    Light* light = nullptr;
    GameObject* rain = nullptr;
    SceneChanger* changer = nullptr;
};

TEST_F(WeatherTest, RandomWeatherPicksOneOfTheFirstTwoPresets) {
    std::set<int> seen;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random::InitState(seed);
        const int preset = changer->ChoosePreset(0);
        EXPECT_TRUE(preset == 0 || preset == 1) << "seed " << seed << " gave " << preset;
        seen.insert(preset);
    }
    // Both presets must turn up over the eight seeds; a choice that stuck to one of them would
    // fail here.
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // The same seed draws the same preset.
    Random::InitState(3);
    const int first = changer->ChoosePreset(0);
    Random::InitState(3);
    EXPECT_EQ(changer->ChoosePreset(0), first);
}

TEST_F(WeatherTest, TheLevelsWeatherIsAppliedShortlyAfterCreation) {
    struct Case {
        int weather;
        int preset;
        bool rain;
    };
    // Weather n selects preset n - 1: weather 3 gives preset 2, the rainy one.
    const Case cases[] = {{1, 0, false}, {3, 2, true}, {4, 3, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        SetLevelWeather(5, c.weather);
        rain->SetActive(!c.rain);  // whatever it was, the preset decides
        GameObject* holder = GameObject::Create("Changer");
        auto* fresh = holder->AddComponent<SceneChanger>();
        fresh->weatherList = changer->weatherList;
        fresh->water = water;
        fresh->light = light;
        fresh->rain = rain;
        Frames(1);
        EXPECT_EQ(fresh->appliedPreset(), -1);  // not before 0.1 s
        // Goes past the delay of 0.1 s; until then appliedPreset reads -1, for none.
        RunFor(0.15);
        EXPECT_EQ(fresh->appliedPreset(), c.preset);
        const WeatherData& w = fresh->weatherList[static_cast<size_t>(c.preset)];
        EXPECT_EQ(RenderSettings::skybox->GetColor("_Tint"), w.skyColor);
        EXPECT_EQ(water->GetColor("_horizonColor"), w.waterColor);
        EXPECT_EQ(light->color, w.lightColor);
        EXPECT_FLOAT_EQ(light->intensity, w.lightValue);
        EXPECT_EQ(rain->activeSelf(), c.rain);
        DestroyImmediate(holder);
    }
}

TEST_F(WeatherTest, AWeatherOutsideThePresetsReadsAsRandomWithAWarning) {
    // With four presets the valid numbers are 0 to 4, so 5 is the first one beyond, and -1 checks
    // the lower side.
    for (int weather : {5, 40, -1}) {
        SCOPED_TRACE(weather);
        log.Clear();
        const int preset = changer->ChoosePreset(weather);
        EXPECT_TRUE(preset == 0 || preset == 1);
        EXPECT_EQ(log.CountContaining("names no preset"), 1);
    }
    // Through the level record: the level still gets a fair preset.
    SetLevelWeather(6, 9);
    log.Clear();
    // Called directly, it applies the preset at once, without the delay after creation.
    changer->FreashScene();
    EXPECT_TRUE(changer->appliedPreset() == 0 || changer->appliedPreset() == 1);
    EXPECT_TRUE(log.HasContaining("weather 9 names no preset"));
    // A scene with a single preset never draws past it.
    changer->weatherList.resize(1);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Random::InitState(seed);
        // The usual draw between 0 and 1 has to shrink with the list, or index 1 would lie outside
        // a list of one.
        EXPECT_EQ(changer->ChoosePreset(0), 0);
    }
}

TEST_F(WeatherTest, CapturingAPresetAndApplyingItAgainChangesNothing) {
    changer->ApplyPreset(1);
    // The scene's look drifts (an authoring change), then is captured into preset 3.
    RenderSettings::skybox->SetColor("_Tint", Color(0.3f, 0.35f, 0.4f, 1));
    water->SetColor("_horizonColor", Color(0.15f, 0.25f, 0.35f, 1));
    light->color = Color(0.9f, 0.7f, 0.5f, 1);
    light->intensity = 0.8f;
    // Preset 3 has its rain flag off, so switching the rain on shows whether a capture would
    // overwrite it.
    rain->SetActive(true);
    changer->CapturePreset(3);
    EXPECT_FALSE(changer->weatherList[3].rain);  // the rain is not captured
    // Copied before ApplyPreset, which writes into the same materials.
    const Color sky = RenderSettings::skybox->GetColor("_Tint"), horizon = water->GetColor("_horizonColor");
    const Color lightColour = light->color;
    changer->ApplyPreset(3);
    EXPECT_EQ(RenderSettings::skybox->GetColor("_Tint"), sky);
    EXPECT_EQ(water->GetColor("_horizonColor"), horizon);
    EXPECT_EQ(light->color, lightColour);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    // A second capture of the applied look is the same preset.
    const WeatherData before = changer->weatherList[3];
    changer->CapturePreset(3);
    EXPECT_EQ(changer->weatherList[3], before);
}

TEST_F(WeatherTest, TheExposurePresets) {
    auto own = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
    // Two separate sky materials exist from here: the changer's own and the one in RenderSettings.
    // The first two calls show on the latter, while SetBigSnow changes the former and leaves 1.15
    // standing.
    changer->sky = own;
    changer->SetNormal();
    EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), 1.73f);
    changer->SetSmallSnow();
    EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), 1.15f);
    changer->SetBigSnow();  // on the changer's own sky material
    EXPECT_FLOAT_EQ(own->GetFloat("_Exposure"), 0.83f);
    EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), 1.15f);
}

// Holds the snow holder and its three effects. Order matters: SnowChange picks by position, and
// the effects list mirrors that order so that shown() can be compared slot by slot.
class SnowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* holder = GameObject::Create("SnowChange");
        snow = holder->AddComponent<SnowChange>();
        for (const char* name : {"Blizzard", "FastSnow", "FluffySnow"}) {
            GameObject* g = GameObject::Create(name);
            effects.push_back(g);
            snow->Snows.emplace_back(g);
        }
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (GameObject* g : effects) out.push_back(g->activeSelf());
        return out;
    }
    SnowChange* snow = nullptr;
    std::vector<GameObject*> effects;
};

TEST_F(SnowTest, TheLevelsSnowTypeShowsOneEffectOrNone) {
    Frames(1);  // the holder has started: everything hidden
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    struct Case {
        int type;
        std::vector<bool> expected;
    };
    // Types 1 to 3 select slot 3 - type, so type 3 shows slot 0 and type 1 shows slot 2; the other
    // numbers tried here show nothing.
    const Case cases[] = {
        {3, {true, false, false}},  // blizzard
        {2, {false, true, false}},  // fast
        {1, {false, false, true}},  // fluffy
        {0, {false, false, false}},
        {4, {false, false, false}},
        {-1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (GameObject* g : effects) g->SetActive(true);  // whatever was shown before
        GameObject* level = GameObject::Create("Level");
        // Set before the frame below, in which the level starts and its choice reaches the holder.
        level->AddComponent<LevelCreater_Helicopter>()->SnowType = c.type;
        Frames(1);
        EXPECT_EQ(shown(), c.expected);
        DestroyImmediate(level);
    }
}

TEST_F(SnowTest, AChoiceMadeBeforeTheHolderStartedIsKept) {
    // Level and holder made in one frame, the level first: its choice must survive the holder's start.
    DestroyImmediate(snow->gameObject());
    for (GameObject* g : effects) g->SetActive(true);
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<LevelCreater_Helicopter>()->SnowType = 2;
    Frames(1);  // no holder yet: a warning, nothing else
    EXPECT_TRUE(log.HasContaining("no SnowChange"));
    GameObject* holder = GameObject::Create("SnowChange");
    auto* late = holder->AddComponent<SnowChange>();
    for (GameObject* g : effects) late->Snows.emplace_back(g);
    // Comes before the holder's first frame. Starting normally hides the effects, so the start
    // must respect a choice that was already made and leave it alone.
    late->ChangeToFastSnow();
    Frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(SnowTest, AMissingEffectIsAWarningNotACrash) {
    // Leaves slot 0 alone, so fluffy snow, which belongs in slot 2, has nothing to show.
    snow->Snows.resize(1);
    Frames(1);
    snow->ChangeToFluffySnow();
    EXPECT_TRUE(log.HasContaining("snow effect 2 is missing"));
    EXPECT_FALSE(effects[0]->activeSelf());  // the one it holds is hidden
}

TEST_F(WeatherTest, TheRainFollowsItsTargetAndTheSnowStaysBeforeTheCamera) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position(Vector3(10, 0, 5));
    auto* follow = rain->AddComponent<weatherFollow>();
    follow->target = car->transform();
    // The offset is added to the target's position: (10, 0, 5) gives (10, 12, 8), and after the
    // move (-4, 1, 0) gives (-4, 13, 3).
    follow->offset = Vector3(0, 12, 3);
    Frames(1);
    EXPECT_EQ(rain->transform()->position(), Vector3(10, 12, 8));
    car->transform()->set_position(Vector3(-4, 1, 0));
    Frames(1);
    EXPECT_EQ(rain->transform()->position(), Vector3(-4, 13, 3));

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->set_tag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->transform()->set_position(Vector3(0, 5, 0));
    camObject->transform()->LookAt(Vector3(0, 0, 5));  // looking down at 45 degrees toward +z
    GameObject* emitter = GameObject::Create("SnowEmitter");
    auto* ctrl = emitter->AddComponent<SnowCtrl>();
    // Distance runs along the level part of the view, height straight up: from (0, 5, 0) that
    // gives (0, 5 + 1, 2). Measured along the tilted view instead, z would be only about 1.41.
    ctrl->distanc = 2;
    ctrl->height = 1;
    Frames(2);
    const Vector3 p = emitter->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);
    EXPECT_NEAR(p.z, 2, 1e-4f);
    // The emitter faces the level heading; following the camera's tilt would give about 0.71 here.
    EXPECT_NEAR(emitter->transform()->forward().z, 1, 1e-4f);
    // Looking straight down: no heading, the emitter stays over the camera.
    camObject->transform()->LookAt(Vector3(0, -5, 0.0f));
    Frames(1);
    EXPECT_NEAR(emitter->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(emitter->transform()->position().z, 0, 1e-3f);
}
