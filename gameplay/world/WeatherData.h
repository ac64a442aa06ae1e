#pragma once
// One weather preset of the play scene: sky tint, water horizon colour, main light colour and
// intensity, rain on or off. Template value:
//   {"skyColor": [r, g, b, a], "waterColor": [...], "lightColor": [...], "lightValue": 1, "rain": false}
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "engine/math/Color.h"

struct WeatherData {
    engine::Color skyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color waterColor{0.3f, 0.45f, 0.6f, 1};
    engine::Color lightColor = engine::Color::white();
    float lightValue = 1;
    bool rain = false;
    bool operator==(const WeatherData&) const = default;
};

template <>
struct engine::FieldCodec<WeatherData> {
    static void Read(const nlohmann::json& j, WeatherData& out, FieldReadContext& ctx);
    static nlohmann::json Write(const WeatherData& v, FieldWriteContext& ctx);
};
