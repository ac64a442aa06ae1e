#pragma once
// Widget tween tests: the engine on a virtual clock of 0.125 s per frame (exact in binary, so
// positions add up without drift) with the tween and UI passes installed, plus a probe that
// records the show/hide messages its object receives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

namespace widgettest {

constexpr double kStep = 0.125;

// Records "QEMOUIShow" / "QEMOUIHide" with the frame they arrived in.
class UIMessageProbe : public engine::MonoBehaviour {
    PR_TYPE(UIMessageProbe, engine::MonoBehaviour)
public:
    struct Received {
        std::string message;
        int frame;
    };
    std::vector<Received> received;
    void QEMOUIShow() { received.push_back({"QEMOUIShow", engine::Time::frameCount()}); }
    void QEMOUIHide() { received.push_back({"QEMOUIHide", engine::Time::frameCount()}); }
    int Count(const std::string& message) const {
        int n = 0;
        for (const auto& r : received) n += r.message == message;
        return n;
    }
};

class WidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::Get().virtualClock()->set_step(kStep);
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        Frames(1);  // the first frame has no delta
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
    }
    // A UI object (RectTransform) as a root or under `parent`.
    static engine::GameObject* MakeUIObject(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(name, parent)->gameObject();
    }
    static engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }
    // Frames of kStep for `seconds` (rounded to whole frames).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
};

inline ::testing::AssertionResult Near3(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace widgettest
