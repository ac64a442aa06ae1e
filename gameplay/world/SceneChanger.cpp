/*
 * Turns the current level's weather number into a look for the scene. Start schedules Init, which
 * runs FreashScene; that reads the level record, lets ChoosePreset turn its number into an index
 * of weatherList, and hands the index to ApplyPreset. CapturePreset goes the other way, reading
 * the scene's look back into a preset. The exposure setters stand apart from the presets and
 * change only a sky material's exposure.
 */
#include "gameplay/world/SceneChanger.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "framework/data/Main.h"

using namespace engine;

PR_REGISTER(SceneChanger) {
    type.Field("sky", &SceneChanger::sky);
    type.Field("rain", &SceneChanger::rain);
    type.Field("water", &SceneChanger::water);
    type.Field("weatherList", &SceneChanger::weatherList);
    type.Field("light", &SceneChanger::light);
    type.Method("Init", &SceneChanger::Init);
    type.Method("FreashScene", &SceneChanger::FreashScene);
    type.Method("SetWeather1", &SceneChanger::SetWeather1);
    type.Method("SetWeather2", &SceneChanger::SetWeather2);
    type.Method("SetWeather3", &SceneChanger::SetWeather3);
    type.Method("SetWeather4", &SceneChanger::SetWeather4);
    type.Method("GetWeather1", &SceneChanger::GetWeather1);
    type.Method("GetWeather2", &SceneChanger::GetWeather2);
    type.Method("GetWeather3", &SceneChanger::GetWeather3);
    type.Method("GetWeather4", &SceneChanger::GetWeather4);
    type.Method("SetNormal", &SceneChanger::SetNormal);
    type.Method("SetSmallSnow", &SceneChanger::SetSmallSnow);
    type.Method("SetBigSnow", &SceneChanger::SetBigSnow);
}

void SceneChanger::Start() { Invoke("Init", 0.1f); }

void SceneChanger::FreashScene() {
    Main* main = Main::Sington();
    const int level = main->GetUserData()->nowlevel();
    const int preset = ChoosePreset(main->GetNowLevelData(level)->weather());
    if (preset >= 0) ApplyPreset(preset);
}

// The record counts presets from 1 while weatherList counts from 0, so with four presets weather 4
// gives index 3, and weather 5 is warned about and drawn like 0. The empty list is handled first,
// because the draw below needs at least one preset.
int SceneChanger::ChoosePreset(int weather) {
    const int count = static_cast<int>(weatherList.size());
    if (count == 0) {
        Log::Warning("SceneChanger: no weather presets, the scene keeps its look", this);
        return -1;
    }
    if (weather < 0 || weather > count) {
        Log::WarningF("SceneChanger: weather {} names no preset (there are {}), read as 0", weather, count);
        weather = 0;
    }
    if (weather != 0) return weather - 1;
    // The upper bound is exclusive: two or more presets give 0 or 1, and a single preset gives 0.
    return Random::Range(0, std::min(count, 2));
}

// Each part of the scene is optional: a missing sky, water, light or rain object is skipped and
// the others are still set. A rejected index returns before anything changes, so applied_ keeps
// the last preset that was really applied.
void SceneChanger::ApplyPreset(int index) {
    if (index < 0 || index >= static_cast<int>(weatherList.size())) {
        Log::WarningF("SceneChanger: there is no weather preset {}", index);
        return;
    }
    const WeatherData& w = weatherList[static_cast<size_t>(index)];
    if (RenderSettings::skybox) RenderSettings::skybox->SetColor("_Tint", w.skyColor);
    if (water) water->SetColor("_horizonColor", w.waterColor);
    if (Light* l = light.get()) {
        l->color = w.lightColor;
        l->intensity = w.lightValue;
    }
    if (GameObject* r = rain.get()) r->SetActive(w.rain);
    applied_ = index;
    Log::InfoF("Weather preset {}{}", index, w.rain ? ", rain" : "");
}

// Reads the same properties that ApplyPreset writes, so the two must be kept in step. A part the
// scene lacks leaves the stored value as it was, and applied_ does not change.
void SceneChanger::CapturePreset(int index) {
    if (index < 0 || index >= static_cast<int>(weatherList.size())) {
        Log::WarningF("SceneChanger: there is no weather preset {}", index);
        return;
    }
    WeatherData& w = weatherList[static_cast<size_t>(index)];
    if (RenderSettings::skybox) w.skyColor = RenderSettings::skybox->GetColor("_Tint");
    if (water) w.waterColor = water->GetColor("_horizonColor");
    if (Light* l = light.get()) {
        w.lightColor = l->color;
        w.lightValue = l->intensity;
    }
}

// Only the exposure changes, so a tint set by ApplyPreset stays.
void SceneChanger::SetNormal() {
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat("_Exposure", 1.73f);
}

void SceneChanger::SetSmallSnow() {
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat("_Exposure", 1.15f);
}

void SceneChanger::SetBigSnow() {
    if (sky) sky->SetFloat("_Exposure", 0.83f);
}
