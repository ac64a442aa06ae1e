#pragma once
// Moves its object along a spline by world units per second of game time (a freeze stops it)
// from InitialF until near the end (0.99), then raises overEvents. ReStart starts the path again
// (a show sets the spline first); the spline is refreshed then, so it follows its points' poses.
#include "engine/core/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineEndMode.h"
#include "engine/ui/UIEvent.h"

class FlyFollowSpline : public engine::MonoBehaviour {
    PR_TYPE(FlyFollowSpline, engine::MonoBehaviour)
public:
    enum class UpdateMode { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
    static constexpr float kEnd = 0.99f;

    bool needTransformPointFlag = true;  // spline points in world space
    engine::Handle<engine::Spline> Spline;
    engine::SplineEndMode Clamping = engine::SplineEndMode::Clamp;
    float InitialF = 0;
    float Speed = 100;
    bool Forward = true;
    UpdateMode UpdateIn = UpdateMode::Update;
    float mTF = 0;
    bool isMoving = false;
    engine::Vector3 targetPos, targetTan, targetUp;
    engine::UIEvent<> overEvents;

    int Dir() const { return Forward ? 1 : -1; }
    void ReStart();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Routine Run();
    void Step(float dt);
    engine::SplineSpace Space() const {
        return needTransformPointFlag ? engine::SplineSpace::World : engine::SplineSpace::Local;
    }
    engine::Coroutine routine_;
    int direction_ = 1;
};

PR_ENUM_NAMES(FlyFollowSpline::UpdateMode, "Update", "LateUpdate", "FixedUpdate")
