#pragma once
// A marked object on the mini-map. The vehicle switch enables the point of the vehicle in use
// and disables the other, which moves the player's icon between car and helicopter. The map
// registers enabled points and draws their icons (`MiniMap`).
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

enum class MiniPointType { Player = 0, Other = 1 };

class MiniMapPoint : public engine::MonoBehaviour {
    PR_TYPE(MiniMapPoint, engine::MonoBehaviour)
public:
    MiniPointType type = MiniPointType::Other;
    std::shared_ptr<engine::Sprite> pointSptite;     // the icon's picture
    engine::Handle<engine::Image> inMiniMapUI;       // the icon while registered
    engine::Color uiColor{1, 1, 1, 1};
    bool alwaysShow = true;                          // kept inside the visible area
    bool flashPoint = false;                         // the icon blinks
    float width = 32;
    float height = 32;

    // Registers with the map on start and every enable, unregisters on every disable; each only
    // while a map exists.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
};
