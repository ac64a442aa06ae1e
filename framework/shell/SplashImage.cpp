/*
 * Loads a splash logo's picture on demand and converts its settings to and from JSON. Read stores
 * only the path and the plain values, Write emits the same eight keys, and sprite() later turns
 * the path into a cached Sprite.
 */
#include "framework/shell/SplashImage.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"

std::shared_ptr<engine::Sprite> SplashImage::sprite() const {
    // The result is kept in a mutable member, so this const getter loads once and then returns the
    // same sprite. While loaded_ is null, each call with a path tries again.
    if (!loaded_ && !splashSprite.empty()) loaded_ = engine::Resources::Load<engine::Sprite>(splashSprite);
    return loaded_;
}

namespace engine {

void FieldCodec<SplashImage>::Read(const nlohmann::json& j, SplashImage& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a splash image object, got " + j.dump());
        return;
    }
    // An absent key leaves the member as it was, so a template need only list what differs from
    // the defaults. The member's own type selects the codec, once the reference is stripped from
    // decltype.
    auto read = [&](const char* key, auto& member) {
        if (auto it = j.find(key); it != j.end())
            FieldCodec<std::remove_reference_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (auto it = j.find("splashSprite"); it != j.end()) {
        // Only the path now; the picture is decoded when the logo shows.
        if (it->is_null()) out.splashSprite.clear();
        else if (it->is_string()) out.splashSprite = it->get<std::string>();
        else ctx.Warn("expected an asset path, got " + it->dump());
    }
    read("initColor", out.initColor);
    read("showColor", out.showColor);
    read("hideColor", out.hideColor);
    read("showDuration", out.showDuration);
    read("keepDuration", out.keepDuration);
    read("hideDuration", out.hideDuration);
    read("useScale", out.useScale);
    // Runs after the known fields are read, so a misspelt key is reported without stopping the
    // rest. A new field must be added to kKnown too, or it will be warned about even though it was
    // read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* const kKnown[] = {"splashSprite", "initColor",    "showColor",    "hideColor",
                                             "showDuration", "keepDuration", "hideDuration", "useScale"};
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) ctx.Warn("unknown field '" + it.key() + "' of a splash image");
    }
}

nlohmann::json FieldCodec<SplashImage>::Write(const SplashImage& v, FieldWriteContext& ctx) {
    // An empty path is written as null, which Read turns back into an empty path.
    return {{"splashSprite", v.splashSprite.empty() ? nlohmann::json() : nlohmann::json(v.splashSprite)},
            {"initColor", FieldCodec<Color>::Write(v.initColor, ctx)},
            {"showColor", FieldCodec<Color>::Write(v.showColor, ctx)},
            {"hideColor", FieldCodec<Color>::Write(v.hideColor, ctx)},
            {"showDuration", v.showDuration},
            {"keepDuration", v.keepDuration},
            {"hideDuration", v.hideDuration},
            {"useScale", v.useScale}};
}

}  // namespace engine
