// The local analytics sink: one JSON line per event in the profile folder, written out at quit,
// kept in memory until a profile folder is open.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/ports/LocalAnalyticsSink.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using ports_test::PortsTest;
namespace fs = std::filesystem;

namespace {
// A newline at the end of the file yields no extra empty entry, so the number of lines equals the
// number of events. A missing file gives an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

class LocalAnalyticsSinkTest : public PortsTest {
protected:
    // The folder exists from the start, but each test decides when to open it as the profile. It
    // is removed only after TearDown has unregistered the sink, because members are destroyed
    // later than that.
    testsupport::TempDir profile{"ports-profile"};
    fs::path File() const { return profile.path() / LocalAnalyticsSink::kFileName; }
};

TEST_F(LocalAnalyticsSinkTest, WritesOneJsonLinePerEventAtQuit) {
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    AnalyticsEvent::RegisterSink(std::make_shared<LocalAnalyticsSink>());
    SkipStartupHold();
    AnalyticsEvent::LogEventName("Level Up");
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", 7);
    Engine::Get().RunQuitListeners();

    auto lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    const int64_t epoch = 1767225600000;  // the virtual clock's calendar start
    // Comparing the whole text fixes the key order and shows that an event without a parameter
    // gets no parameter keys. "utc" is in milliseconds, so 10.0 s on the clock adds 10000.
    EXPECT_EQ(lines[0], "{\"event\":\"Level_Up\",\"time\":10.0,\"utc\":" + std::to_string(epoch + 10000) + "}");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Change_Scene");
    EXPECT_EQ(second["param"], 7);
    EXPECT_EQ(second["paramName"], "Count:");
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 10.0);
}

// Each pass stands for one run of the game. A sink that truncated the file on opening would leave
// one line instead of two.
TEST_F(LocalAnalyticsSinkTest, AppendsAcrossRunsAndFlushesWhenTheSinkGoes) {
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    SkipStartupHold();
    for (int run = 0; run < 2; ++run) {
        AnalyticsEvent::RegisterSink(std::make_shared<LocalAnalyticsSink>());
        AnalyticsEvent::LogEventName("Run");
        // The registration holds the only reference to this sink, so replacing it runs the
        // destructor, which has to write the pending event.
        AnalyticsEvent::RegisterSink(nullptr);  // the sink is destroyed here
    }
    EXPECT_EQ(ReadLines(File()).size(), 2u);
}

TEST_F(LocalAnalyticsSinkTest, KeepsEventsInMemoryUntilAProfileFolderIsOpen) {
    // The test keeps its own reference so that it can look at the pending count and flush by hand.
    auto local = std::make_shared<LocalAnalyticsSink>();
    AnalyticsEvent::RegisterSink(local);
    SkipStartupHold();
    AnalyticsEvent::LogEventName("Before Profile");
    EXPECT_EQ(local->pendingCount(), 1u);
    EXPECT_TRUE(local->filePath().empty());
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    // The folder is looked up again here, so events logged before the profile was opened still
    // reach its file.
    local->Flush();
    EXPECT_EQ(local->pendingCount(), 0u);
    EXPECT_EQ(local->filePath(), File());
    auto lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "Before_Profile");
}

TEST_F(LocalAnalyticsSinkTest, AnUnwritableProfileKeepsEventsInMemoryWithOneError) {
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    // A directory with the file's name makes opening the file fail. The two events share a single
    // error line, so a lasting failure does not flood the log, and both stay pending.
    fs::create_directory(File());  // a folder where the file should be
    auto local = std::make_shared<LocalAnalyticsSink>();
    AnalyticsEvent::RegisterSink(local);
    SkipStartupHold();
    AnalyticsEvent::LogEventName("One");
    AnalyticsEvent::LogEventName("Two");
    EXPECT_EQ(local->pendingCount(), 2u);
    EXPECT_EQ(log.CountContaining("Analytics: could not open"), 1);
}

// The byte FF cannot occur in valid UTF-8, and a strict JSON writer would throw on it. It is
// replaced by U+FFFD, the bytes EF BF BD, and the rest of the name is kept.
TEST_F(LocalAnalyticsSinkTest, BrokenTextInANameDoesNotLoseTheEvent) {
    AnalyticsHit hit;
    hit.eventName = "Bad\xff" "Name";
    std::string line = LocalAnalyticsSink::ToJsonLine(hit);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["event"], "Bad\xEF\xBF\xBD" "Name");
    EXPECT_FALSE(j.contains("param"));
}
