#pragma once
// A sprite lamp at the back: it glows while the brake is held, or while driving with the
// steering toward its side, as long as its car (if any) is controllable; otherwise it fades to
// `darkAlpha`. It starts fully clear.
#include "engine/core/MonoBehaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/vehicle/CarController.h"

class BackLight : public engine::MonoBehaviour {
    PR_TYPE(BackLight, engine::MonoBehaviour)
public:
    static constexpr float kFadeRate = 5;  // share of the way per second

    // Defaults to the controller on the root object.
    engine::Handle<engine::CarController> targetCar;
    bool isRight = false;
    float darkAlpha = 0;
    // Defaults to the object's own sprite renderer.
    engine::Handle<engine::SpriteRenderer> sprite;

    bool lit() const;

    void Awake() override;
    void Update() override;
};
