#pragma once
// A static block of the mini-map (a town block, the harbour): its icon is placed once, beneath
// every point, when the block starts; a disable removes the icon for good.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class MiniMapKuai : public engine::MonoBehaviour {
    PR_TYPE(MiniMapKuai, engine::MonoBehaviour)
public:
    engine::Vector2 size{130, 130};
    engine::Vector2 offset{0, 0};
    engine::Handle<engine::Image> inMiniMapUI;
    engine::Color uiColor{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> mapSprite;

    void Start() override;
    void OnDisable() override;
};
