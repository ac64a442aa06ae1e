/*
 * Starts the test program and implements the engine fixture, which resets the engine and its asset
 * roots before each test and shuts the engine down after it.
 */
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

// Replaces the whole root list with the colon-separated folders, keeping their order and skipping
// empty parts: "a::b" gives a and b. Without the variable the list becomes empty.
void UseBuildAssets() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("PARKRESCUE_ASSETS")) {
        std::stringstream ss(env);
        std::string part;
        while (std::getline(ss, part, ':'))
            if (!part.empty()) roots.emplace_back(part);
    }
    engine::Resources::SetRoots(roots);
}

void EngineTest::SetUp() {
    engine::Engine::Get().ResetForTests();
    // Set again for each test, since an earlier one may have changed the roots.
    UseBuildAssets();
}

void EngineTest::TearDown() { engine::Engine::Get().Shutdown(); }

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame();
}

void EngineTest::RunFor(double seconds) {
    // The small tolerance absorbs rounding: 0.05 s is three frames of 1/60 s, and a sum falling
    // just short of it would otherwise cost a fourth.
    double end = engine::Time::realtimeSinceStartupAsDouble() + seconds;
    while (engine::Time::realtimeSinceStartupAsDouble() < end - 1e-9) engine::Engine::Get().RunFrame();
}

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read exact lines through captures; keep stderr for warnings and worse.
    engine::Log::SetMinimumStderrLevel(engine::LogLevel::Warning);
    // Covers tests that do not use the engine fixture and so never run its SetUp.
    testsupport::UseBuildAssets();
    return RUN_ALL_TESTS();
}
