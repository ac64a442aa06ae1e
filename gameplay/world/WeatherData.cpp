/*
 * Converts a weather preset to and from a JSON object, handing the single values to the engine's
 * own field codecs when reading.
 */
#include "gameplay/world/WeatherData.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

void FieldCodec<WeatherData>::Read(const nlohmann::json& j, WeatherData& out, FieldReadContext& ctx) {
    // Anything but an object is reported and leaves `out` exactly as the caller passed it.
    if (!j.is_object()) {
        ctx.Warn("expected a weather object, got " + j.dump());
        return;
    }
    // A missing key is skipped without a warning, so that value keeps what `out` already held,
    // such as the struct's default.
    auto colour = [&](const char* key, Color& c) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<Color>::Read(*it, c, ctx);
    };
    colour("skyColor", out.skyColor);
    colour("waterColor", out.waterColor);
    colour("lightColor", out.lightColor);
    if (auto it = j.find("lightValue"); it != j.end()) FieldCodec<float>::Read(*it, out.lightValue, ctx);
    if (auto it = j.find("rain"); it != j.end()) FieldCodec<bool>::Read(*it, out.rain, ctx);
}

// Writes all five keys, defaults included.
nlohmann::json FieldCodec<WeatherData>::Write(const WeatherData& v, FieldWriteContext& ctx) {
    return {{"skyColor", FieldCodec<Color>::Write(v.skyColor, ctx)},
            {"waterColor", FieldCodec<Color>::Write(v.waterColor, ctx)},
            {"lightColor", FieldCodec<Color>::Write(v.lightColor, ctx)},
            {"lightValue", v.lightValue},
            {"rain", v.rain}};
}
