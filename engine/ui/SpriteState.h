#pragma once
// The sprites a selectable's image shows in each state (sprite-swap transition). In templates an
// object with any of highlightedSprite, pressedSprite, selectedSprite, disabledSprite.
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

template <>
struct FieldCodec<SpriteState> {
    static void Read(const nlohmann::json& j, SpriteState& out, FieldReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Warn("expected a sprite state object, got " + j.dump());
            return;
        }
        using C = FieldCodec<std::shared_ptr<Sprite>>;
        if (auto it = j.find("highlightedSprite"); it != j.end()) C::Read(*it, out.highlightedSprite, ctx);
        if (auto it = j.find("pressedSprite"); it != j.end()) C::Read(*it, out.pressedSprite, ctx);
        if (auto it = j.find("selectedSprite"); it != j.end()) C::Read(*it, out.selectedSprite, ctx);
        if (auto it = j.find("disabledSprite"); it != j.end()) C::Read(*it, out.disabledSprite, ctx);
    }
    static nlohmann::json Write(const SpriteState& v, FieldWriteContext& ctx) {
        using C = FieldCodec<std::shared_ptr<Sprite>>;
        return {{"highlightedSprite", C::Write(v.highlightedSprite, ctx)},
                {"pressedSprite", C::Write(v.pressedSprite, ctx)},
                {"selectedSprite", C::Write(v.selectedSprite, ctx)},
                {"disabledSprite", C::Write(v.disabledSprite, ctx)}};
    }
};

}  // namespace engine
