#pragma once
// Every preference test starts and ends with a closed, empty, memory-only store.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

namespace prefs_test {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetBusyTimeout(std::chrono::milliseconds(2000));
    }

    std::filesystem::path File() const { return dir_ / engine::PlayerPrefs::kFileName; }

    testsupport::TempDir dir_{"prefs-test"};
};

}  // namespace prefs_test
