#pragma once
// Base fixture for tests that need the engine: a clean world on a virtual clock of 1/60 s per
// frame, the asset roots of the build, and a log capture.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs `n` frames.
    void Frames(int n = 1);
    // Runs frames until `seconds` of virtual real time have passed.
    void RunFor(double seconds);
    engine::LogCapture log;
};

// Points the resource catalogue at the build's asset roots (PARKRESCUE_ASSETS).
void UseBuildAssets();

}  // namespace testsupport
