#pragma once
// Tween tests: the engine on a virtual clock of 0.125 s per frame with the tween system installed.
// The first frame has no delta, so tests run one frame before timing anything.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineTest.h"

namespace tweentest {

constexpr double kStep = 0.125;  // exact in binary: positions add up without drift

class TweenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::Get().virtualClock()->set_step(kStep);
        engine::TweenSystem::Install();
        Frames(1);  // the first frame has no delta
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
    }
};

}  // namespace tweentest
