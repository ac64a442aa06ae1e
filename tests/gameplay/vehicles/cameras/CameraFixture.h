#pragma once
// A follow-camera rig built in code (rig -> "AnchorPoint" -> camera) over a target object, on
// the engine's virtual clock of 1/60 s with the tween and UI passes installed (shakes and fades).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/support/EngineTest.h"

namespace cameratest {

// Moves its object by `velocity` (units per second) and turns it by `spin` (degrees per second)
// every frame.
class TargetMover : public engine::MonoBehaviour {
    PR_TYPE(TargetMover, engine::MonoBehaviour)
public:
    engine::Vector3 velocity{0, 0, 0};
    float spin = 0;
    void Update() override {
        float dt = engine::Time::deltaTime();
        transform()->set_position(transform()->position() + velocity * dt);
        if (spin != 0) transform()->Rotate(engine::Vector3(0, spin * dt, 0), engine::Space::World);
    }
};

// Counts the "CameraDataFreash" messages its object receives.
class RefreshProbe : public engine::MonoBehaviour {
    PR_TYPE(RefreshProbe, engine::MonoBehaviour)
public:
    int count = 0;
    void CameraDataFreash() { ++count; }
};

inline ::testing::AssertionResult Near3(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// Signed difference of two angles in degrees, in (-180, 180].
inline float AngleGap(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class CameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        Frames(1);  // the first frame of a clock has no time
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
    }

    static SmoothFollowData View(const std::string& name) {
        SmoothFollowData d;
        d.name = name;
        return d;
    }

    // Rig, anchor and camera; the rig follows a new "Target" object at the origin.
    SmoothFollow* MakeRig() {
        auto* rigObject = engine::GameObject::Create("QemoCamera");
        rigObject->set_tag("QemoCamera");
        anchor_ = engine::GameObject::Create("AnchorPoint")->transform();
        anchor_->SetParent(rigObject->transform(), false);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        camera_ = cameraObject->transform();
        camera_->SetParent(anchor_, false);
        target_ = engine::GameObject::Create("Target")->transform();
        rig_ = rigObject->AddComponent<SmoothFollow>();
        rig_->target = target_;
        return rig_;
    }

    SmoothFollow* rig_ = nullptr;
    engine::Transform* anchor_ = nullptr;
    engine::Transform* camera_ = nullptr;
    engine::Transform* target_ = nullptr;
};

}  // namespace cameratest
