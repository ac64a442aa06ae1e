#pragma once
// A clean engine with the input system installed (60 frames per second of virtual time).
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::InputSystem::Install();
        Frames(1);  // the first frame of a clock has no time; start from a normal frame
    }
};
