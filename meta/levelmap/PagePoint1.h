#pragma once
// The page dots of a pager: one dot per page, made shortly after start; the dot of the current
// page shows the chosen sprite, the others the plain one.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "meta/levelmap/PageSelect.h"

class PagePoint1 : public engine::MonoBehaviour {
    PR_TYPE(PagePoint1, engine::MonoBehaviour)
public:
    static constexpr float kMakeDelay = 0.1f;

    std::shared_ptr<engine::Sprite> choosePoint, noChoosePoint;
    std::vector<engine::Handle<engine::Image>> points;
    float xDistance = 10, yDistance = 0;
    engine::Vector2 positionOffset;
    engine::Handle<PageSelect> selector;
    bool freashPositionInRuntime = false;

    void MakePoints();

    void Start() override;
    void Update() override;

private:
    void Layout();
};
