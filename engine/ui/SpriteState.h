#pragma once
// The sprites a selectable's image shows in each state (sprite-swap transition). In templates an
// object with any of highlightedSprite, pressedSprite, selectedSprite, disabledSprite.
#include <memory>

#include "engine/core/FieldContext.h"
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
    static void Read(const nlohmann::json& j, SpriteState& out, FieldReadContext& ctx);
    static nlohmann::json Write(const SpriteState& v, FieldWriteContext& ctx);
};

}  // namespace engine
