#pragma once
// A light: directional (shines along its object's forward), point or spot (from its position,
// fading out at `range`). The renderer uses the ambient light of RenderSettings plus up to
// kMaxDirectional directional and kMaxLocal point or spot lights per frame (the brightest, the
// nearest to the camera first). Template fields: type (0 Spot, 1 Directional, 2 Point), color,
// intensity, range, spotAngle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
    PR_TYPE(Light, Behaviour)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // full cone angle, degrees

    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxLocal = 8;

    // Enabled lights on active objects, in the order they were enabled.
    static std::vector<Light*> allLights();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
