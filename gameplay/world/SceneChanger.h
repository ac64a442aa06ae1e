#pragma once
// The play scene's weather: the level record's `weather` (of the player's current level) picks a
// preset 0.1 s after creation: 0 a random one of the first two, n >= 1 preset n - 1. A preset
// tints the render settings' sky material ("_Tint"), colours the water's horizon
// ("_horizonColor"), sets the main light's colour and intensity, and shows the rain only when it
// is on. A `weather` outside the presets reads as 0, with a warning.
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "gameplay/world/WeatherData.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

class SceneChanger : public engine::MonoBehaviour {
    PR_TYPE(SceneChanger, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Material> sky;
    engine::Handle<engine::GameObject> rain;
    std::shared_ptr<engine::Material> water;
    std::vector<WeatherData> weatherList;
    engine::Handle<engine::Light> light;

    void Start() override;
    // Applies the current level's weather ("Init" calls it).
    void FreashScene();
    void Init() { FreashScene(); }

    // The preset a level record's `weather` stands for (draws for 0); -1 without presets.
    int ChoosePreset(int weather);
    void ApplyPreset(int index);
    // Stores the scene's current look in preset `index` (its rain stays as it was).
    void CapturePreset(int index);

    void SetWeather1() { ApplyPreset(0); }
    void SetWeather2() { ApplyPreset(1); }
    void SetWeather3() { ApplyPreset(2); }
    void SetWeather4() { ApplyPreset(3); }
    void GetWeather1() { CapturePreset(0); }
    void GetWeather2() { CapturePreset(1); }
    void GetWeather3() { CapturePreset(2); }
    void GetWeather4() { CapturePreset(3); }

    // Sky exposure presets (authoring; nothing in the game calls them).
    void SetNormal();
    void SetSmallSnow();
    void SetBigSnow();

    // The preset applied last, -1 before any.
    int appliedPreset() const { return applied_; }

private:
    int applied_ = -1;
};
