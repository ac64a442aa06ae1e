#pragma once
// One logo of the start-up splash: its picture, its colours at the start, when shown and when
// hidden, and how long it fades in, stays and fades out. In templates an object:
//   {"splashSprite": "UI/LogoGame", "showDuration": 0.5, "useScale": true, ...}
#include <memory>
#include <string>

#include "engine/core/FieldContext.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

struct SplashImage {
    // The picture's catalogue path. It is decoded by sprite() the first time the logo shows, not
    // when the scene's template is read (start-up pays only for what is on screen).
    std::string splashSprite;
    engine::Color initColor{0, 0, 0, 0};
    engine::Color showColor{1, 1, 1, 1};
    engine::Color hideColor{0, 0, 0, 0};
    float showDuration = 0.5f;
    float keepDuration = 0.5f;
    float hideDuration = 0.5f;
    bool useScale = false;  // grows to 1.1 times its scale while on screen

    // The picture, loaded on the first call (a missing one logs its warning then); none without
    // a path.
    std::shared_ptr<engine::Sprite> sprite() const;

private:
    mutable std::shared_ptr<engine::Sprite> loaded_;
};

namespace engine {

template <>
struct FieldCodec<SplashImage> {
    static void Read(const nlohmann::json& j, SplashImage& out, FieldReadContext& ctx);
    static nlohmann::json Write(const SplashImage& v, FieldWriteContext& ctx);
};

}  // namespace engine
