#pragma once
// A projector (the street lamps' pool of light on the ground). Our renderer draws it as a spot
// light from the projector's position along its forward: the cone is `fieldOfView`, the reach
// `farClipPlane`, the colour the material's "_Color" (white without one) times `intensity`.
// Switching it is enabling or disabling the component. Template fields: material, nearClipPlane,
// farClipPlane, fieldOfView, orthographic, orthographicSize, intensity.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Material;

class Projector : public Behaviour {
    PR_TYPE(Projector, Behaviour)
public:
    std::shared_ptr<Material> material;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 10;
    float intensity = 1;

    // What the projector shines with: the material's "_Color" times intensity.
    Color LightColor() const;

    // Enabled projectors on active objects, in the order they were enabled.
    static std::vector<Projector*> allProjectors();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
