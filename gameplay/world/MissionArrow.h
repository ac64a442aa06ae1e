#pragma once
// The 3D guide arrow toward the current mission target. Each frame after all movement it sits on
// its anchor `target`, turns (yaw only) toward `lookTarget`, and tilts by `angleOffset`: pitched by
// `value1` when the anchor heads along or against the arrow, rolled by `value2` when it heads
// across. It is hidden without a look target, with `show` off, and when the target is nearer
// than 20 or farther than 3000 horizontally.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

class MissionArrow : public engine::MonoBehaviour {
    PR_TYPE(MissionArrow, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;      // the anchor the arrow follows
    engine::Handle<engine::Transform> lookTarget;  // what it points at (the level rule writes it)
    engine::Vector3 angleOffset{0, 0, 0};          // degrees; x and z recomputed every frame
    float value1 = 15;
    float value2 = 20;
    bool show = true;
    std::shared_ptr<engine::Material> arrowMat;    // colour "_Color"

    static constexpr float kMinDistance = 20;
    static constexpr float kMaxDistance = 3000;

    void ChangeColor(const engine::Color& color);
    void LateUpdate() override;
};
