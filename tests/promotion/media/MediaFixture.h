/*
 * Gives every media test the same starting state and clears it again afterwards. Most of that
 * state is static and shared by the whole test program, so SetUp resets it and TearDown resets it
 * once more, or one test's platform or folder choice would reach the next. The media folder is
 * chosen only when PromotCache is first asked, which leaves a test free to change platform or
 * cache root before that.
 */
#pragma once
// A media test's world: the desktop branch, the game's cache in a fresh folder (no folder chosen
// yet), the Android stand-in and the package stand-in at their defaults, no recorded links.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AndroidServices.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/InstalledPackages.h"
#include "engine/platform/PlatformIdentity.h"
#include "framework/ports/UrlOpener.h"
#include "promotion/media/PromotCache.h"
#include "promotion/media/PromotPlatform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempDir.h"

class MediaFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        engine::PlatformIdentity::Set(engine::PlatformKind::Desktop);
        engine::AndroidServices::Reset();
        engine::InstalledPackages::Reset();
        engine::FileAccess::SetTemporaryCacheRoot((cache / "parkrescue").string());
        // Drops a folder chosen earlier, so that the next request starts from the cache root set
        // just above.
        PromotSystem::PromotCache::ForgetChoice();
        PromotSystem::Media::PromotPlatform::ResetForTests();
        UrlOpener::ClearRecordedUrls();
    }
    void TearDown() override {
        PromotSystem::PromotCache::ForgetChoice();
        PromotSystem::Media::PromotPlatform::ResetForTests();
        engine::FileAccess::SetTemporaryCacheRoot("");
        engine::PlatformIdentity::Set(engine::PlatformKind::Desktop);
        engine::AndroidServices::Reset();
        engine::InstalledPackages::Reset();
        UrlOpener::ClearRecordedUrls();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }

    static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
        // Makes the parents only; the last component becomes a plain file, which is how tests
        // block a path where a folder is wanted.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        // A file that can't be opened reads as an empty string, without an error.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
    // The desktop's media folder under this test's cache.
    std::filesystem::path MediaFolder() const { return cache / "parkrescue" / "cachePromot"; }

    // A member, so the folder exists before SetUp and outlasts TearDown.
    testsupport::TempDir cache{"parkrescue-media"};
};
