#pragma once
// Fixture for record-store tests: an empty in-memory preference store, a store that will
// initialise again on first use, defaults read from a text the test chooses (the generated
// gde_data.json unless told otherwise) and a capture of every log line.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEDataManager.h"

#ifndef PR_GENERATED_GDE_DATA
#error "PR_GENERATED_GDE_DATA must name the generated gde_data.json"
#endif

inline const std::string& GeneratedDefaultsText() {
    static const std::string text = [] {
        std::ifstream in(PR_GENERATED_GDE_DATA, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

class RecordStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(GeneratedDefaultsText().empty()) << "missing " << PR_GENERATED_GDE_DATA;
        ASSERT_FALSE(engine::PlayerPrefs::IsOpen()) << "record tests want the memory-only store";
        engine::PlayerPrefs::DeleteAll();
        UseDefaults(GeneratedDefaultsText());
    }

    void TearDown() override {
        GDEDataManager::SetTextSourceForTests({});
        GDEDataExtensions::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }

    // The next initialisation reads `text` as "gde_data"; nullopt means the resource is missing.
    void UseDefaults(std::optional<std::string> text) {
        GDEDataExtensions::ResetForTests();
        sourceCalls_ = 0;
        GDEDataManager::SetTextSourceForTests([this, text](const std::string& name) -> std::optional<std::string> {
            ++sourceCalls_;
            if (name != "gde_data") return std::nullopt;
            return text;
        });
        log_.Clear();
    }

    int sourceCalls_ = 0;
    engine::LogCapture log_;
};
