// The start-up splash: the order of its steps, the logo sequence and its timing, the background
// load of the title scene with held activation, "hasStartUpBefore", the more-games window on
// later runs, the first-run scene, the display counter, and the guarded cases.
#include <algorithm>

#include "engine/core/Log.h"
#include "framework/shell/SplashScreen.h"
#include "tests/framework/shell/loading/LoadingFixture.h"

using namespace engine;
using loadingtest::kStep;

namespace {

// A splash scene with `logos` logos (the values they have when made) and extra SplashScreen fields.
std::string SplashScene(int logos, const std::string& extraFields = "") {
    // Becomes the inside of a JSON array; the separator goes before each entry except the first,
    // so there is no trailing comma.
    std::string anims;
    for (int i = 0; i < logos; ++i) anims += std::string(i ? ", " : "") + R"({"splashSprite": "UI/LogoStudio"})";
    // extraFields is pasted directly behind the array of logos, so a caller's text must begin with
    // a comma. The Logo object is inactive: it is the source from which the splash makes its
    // logos.
    return R"({"scene": "Spalsh_ZRV", "objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Logo", "active": false, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [512, 256]}}, {"type": "Image"}]}]},
      {"name": "SplashScreen", "components": [{"type": "SplashScreen", "fields": {
        "splashImage": {"ref": "Canvas/Logo", "component": "Image"},
        "splashAnims": [)" + anims + "]" + extraFields + "}}]}]}";
}

}  // namespace

// Adds a second record to the base fixture: each log line with the real time it was written.
// StartSplash sets the zero point, and TimeOf and SinceStart convert to times since the splash
// began, so the tests can check the order and the timing of steps that show only in the log.
class SplashScreenTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        // The sink captures this fixture, so it has to be removed before the fixture goes.
        sinkId_ = Log::AddSink([this](const LogLine& l) { lineTimes_.push_back({l.text, Now()}); });
    }
    void TearDown() override {
        // Removed before the base class takes the engine down, so that no line logged during the
        // teardown reaches lineTimes_.
        Log::RemoveSink(sinkId_);
        LoadingTest::TearDown();
    }
    // Activates the splash scene and runs the frame in which the splash starts.
    void StartSplash() {
        // Allows a second start within one test; TimeOf takes the first match, which would
        // otherwise come from the earlier run.
        lineTimes_.clear();
        // While this is negative TimeOf returns absolute times, which the reading of the start
        // line below depends on.
        splashStart_ = -1;
        SceneManager::LoadScene("Spalsh_ZRV");
        // The first frame ends with the scene's activation, and the splash starts in the second.
        Frames(2);
        splashStart_ = TimeOf("SplashScreen: time scale 1");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(splashStart_, 0);
    }
    // Real time, relative to the splash's start, of the first line containing `part`; -1 when none.
    double TimeOf(const std::string& part) const {
        // Lines written before the start line get a time of zero or slightly below, since the list
        // is cleared just before the scene is loaded.
        for (const auto& [text, at] : lineTimes_)
            if (text.find(part) != std::string::npos) return at - (splashStart_ >= 0 ? splashStart_ : 0);
        return -1;
    }
    // Takes an absolute time, such as one from ActivatedAt; results of TimeOf are already
    // relative.
    double SinceStart(double realTime) const { return realTime - splashStart_; }
    // Null once the splash scene has been left.
    SplashScreen* Splash() const { return FindObjectOfType<SplashScreen>(); }
    static Color LogoColor(SplashScreen* s, size_t i) { return s->logos().at(i)->color(); }

    // Holds absolute real times; the conversion happens on reading.
    std::vector<std::pair<std::string, double>> lineTimes_;
    // Absolute real time of the current splash start, or -1 before one is known.
    double splashStart_ = -1;
    int sinkId_ = -1;
};

TEST_F(SplashScreenTest, FirstRunStartsInOrderAndEntersCoverWhenTheLogosEnd) {
    StartSplash();
    ASSERT_TRUE(RunUntilActive("Cover", 10));
    const char* order[] = {
        "SDKManager.Instance: service hub created (SDKManager)",
        "InitWithCheckTimeout,  maxTimeoutDuratio 10",
        "SplashScreen: time scale 1",
        "SplashScreen: playing 2 logos",
        "SplashScreen: loading \"Cover\" in the background",
        "SplashScreen: hasStartUpBefore = 1",
        "SplashScreen: activation of \"Cover\" held",
        "SplashScreen: logos finished",
        "SplashScreen.CheckShowAd, showSplashLoadingAd:(False), ignoreMoreGameList:(False),  -> Time:(",
        "Scene activated: Cover",
    };
    // Starts at -1 so that a first line at index 0 still counts as later.
    int previous = -1;
    for (const char* line : order) {
        const int at = log.IndexOfContaining(line);
        // Strictly greater, so the lines must appear in this order; other lines may stand between
        // them.
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    EXPECT_NEAR(TimeOf("SplashScreen: loading"), 0.1, 2 * kStep) << "two logos: the load starts at 0.1 s";
    EXPECT_NEAR(TimeOf("hasStartUpBefore = 1"), 0.1, 2 * kStep) << "written as soon as the load has started";
    // The load is ready long before this, so the end of the logos decides the moment of entry.
    EXPECT_NEAR(SinceStart(ActivatedAt("Cover")), 2.5, 3 * kStep) << "1.5 s + 1 s of logos";
    EXPECT_EQ(PlayerPrefs::GetInt("hasStartUpBefore"), 1);
    // The "{0}" is a literal part of the stored key and is not filled in with the count.
    EXPECT_EQ(PlayerPrefs::GetInt("splashscreen display times {0}"), 1);
    EXPECT_FALSE(log.HasContaining("CloseGameList")) << "no more-games list on the first run";
    EXPECT_EQ(ActivatedScenes(), (std::vector<std::string>{"Spalsh_ZRV", "Cover"})) << "never through Loading";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SplashScreenTest, LaterRunEntersCoverOnlyAfterTheMoreGamesWindowCloses) {
    // Set before the splash starts; this value is what makes the run a later one.
    PlayerPrefs::SetInt("hasStartUpBefore", 1);
    StartSplash();
    const double windowOpened = TimeOf("InitWithCheckTimeout");
    // Past the end of the logos at 2.5 s, but well inside the window's time limit of 10 s.
    Seconds(5);
    EXPECT_EQ(Active(), "Spalsh_ZRV");
    EXPECT_GE(TimeOf("SplashScreen: logos finished"), 0) << "the logos play while the list waits";
    EXPECT_EQ(Time::timeScale(), 1) << "the waiting list freezes nothing";
    ASSERT_TRUE(RunUntilActive("Cover", 10));
    // The window closes by running out of time, as successFlag (False) shows, and the delay is
    // measured from its opening rather than from the splash start.
    EXPECT_NEAR(SinceStart(ActivatedAt("Cover")) - windowOpened, 10, 2 * kStep);
    const int closed = log.IndexOf("CloseGameList, successFlag (False), closeCallback Action:(Action)");
    const int checked = log.IndexOfContaining(
        "SplashScreen.CheckShowAd, showSplashLoadingAd:(False), ignoreMoreGameList:(True),  -> Time:(");
    // Checked by itself, so that a missing line cannot satisfy the comparison of positions that
    // follows.
    EXPECT_GE(closed, 0);
    EXPECT_GT(checked, closed);
    EXPECT_GT(log.IndexOf("Scene activated: Cover"), checked);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SplashScreenTest, LogoCountSetsTheLoadDelayAndTheLengthOfTheSequence) {
    struct Case {
        int logos;
        double loadStarts, logosEnd;
    };
    // Each logo but the last takes 1.5 s and the last 1 s: 1.0, then 1.5 + 1 = 2.5, then 1.5 + 1.5
    // + 1 = 4.0. A single logo delays the load to 1.0 s; with more it starts at 0.1 s.
    const Case cases[] = {{1, 1.0, 1.0}, {2, 0.1, 2.5}, {3, 0.1, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logos);
        AddAsset("Scenes/Spalsh_ZRV.json", SplashScene(c.logos));
        UseAssetsInFront();
        // Makes every case a first run. Otherwise the flag left by the previous case would add the
        // wait of 10 s for the more-games window.
        PlayerPrefs::DeleteAll();
        // ActivatedAt returns the first match, so an old entry for Cover would be taken for this
        // one.
        activations.clear();
        StartSplash();
        ASSERT_TRUE(RunUntilActive("Cover", 10));
        EXPECT_NEAR(TimeOf("SplashScreen: loading"), c.loadStarts, 2 * kStep);
        EXPECT_NEAR(TimeOf("SplashScreen: logos finished"), c.logosEnd, 2 * kStep);
        const double cover = SinceStart(ActivatedAt("Cover"));
        EXPECT_GE(cover, c.logosEnd - kStep);
        EXPECT_GE(cover, c.loadStarts + 3 * kStep) << "the load takes its frames";
        // Entry waits for the later of logos and load. With one logo the load decides: from 1.0 +
        // 3/32 to 1.0 + 7/32 s. With two the logos decide: about 2.5 s, although the load began at
        // 0.1 s.
        EXPECT_LE(cover, std::max(c.logosEnd, c.loadStarts + 5 * kStep) + 2 * kStep);
    }
}

TEST_F(SplashScreenTest, LogosFadeInOneAfterAnotherAndTheLastStaysVisible) {
    StartSplash();
    SplashScreen* splash = Splash();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->logos().size(), 2u);
    // The logos are copies placed beside the source image under the same parent, and they are
    // active from the start; until its turn a logo is hidden by alpha alone.
    for (auto& logo : splash->logos()) {
        EXPECT_TRUE(logo->gameObject()->activeSelf());
        EXPECT_EQ(logo->transform()->parent(), splash->splashImage->transform()->parent());
    }
    EXPECT_FALSE(splash->splashImage->gameObject()->activeSelf()) << "the source image is only copied";
    EXPECT_EQ(splash->logos()[0]->sprite()->path(), "UI/LogoStudio");
    // An empty path stands for a logo that has no sprite yet.
    auto pictureOf = [&](size_t i) { return splash->logos()[i]->sprite() ? splash->logos()[i]->sprite()->path() : ""; };
    EXPECT_NE(pictureOf(1), "UI/LogoGame") << "the second picture is decoded when its logo shows";

    // The checks fall at about 0.25, 0.75, 1.25 and 2.25 s. The last is still before 2.5 s, when
    // the scene changes and the splash pointer would go stale.
    Seconds(0.25);
    EXPECT_GT(LogoColor(splash, 0).a, 0.1f);
    EXPECT_LT(LogoColor(splash, 0).a, 1.0f);
    EXPECT_EQ(LogoColor(splash, 1).a, 0) << "the second waits for the first";
    Seconds(0.5);
    EXPECT_EQ(LogoColor(splash, 0), Color(1, 1, 1, 1));
    Seconds(0.5);
    EXPECT_LT(LogoColor(splash, 0).a, 1.0f) << "hiding";
    Seconds(1.0);
    // The first logo's 1.5 s are over, and the second has been fading in since then.
    EXPECT_EQ(LogoColor(splash, 0).a, 0);
    EXPECT_EQ(LogoColor(splash, 1), Color(1, 1, 1, 1)) << "the last one is never hidden";
    EXPECT_EQ(pictureOf(1), "UI/LogoGame");
    const float grown = splash->logos()[1]->transform()->localScale().x;
    EXPECT_GT(grown, 1.0f) << "the second logo grows while on screen";
    // An upper bound as well, since the growth is meant to stay slight.
    EXPECT_LT(grown, 1.1f);
    EXPECT_FLOAT_EQ(splash->logos()[0]->transform()->localScale().x, 1.0f);
}

TEST_F(SplashScreenTest, APictureIsDecodedWhenItsLogoShowsAndAMissingOneIsLoggedThen) {
    std::string scene = SplashScene(2);
    // rfind finds the last occurrence, so the second logo gets the bad path and the first keeps
    // its good one.
    scene.replace(scene.rfind("UI/LogoStudio"), std::string("UI/LogoStudio").size(), "UI/NoSuchLogo");
    AddAsset("Scenes/Spalsh_ZRV.json", scene);
    UseAssetsInFront();
    StartSplash();
    // TimeOf gives -1 when no line matches; a read during the scene's load would have left a line
    // by now.
    EXPECT_EQ(TimeOf("UI/NoSuchLogo"), -1) << "nothing read the second picture at the scene's load";
    EXPECT_EQ(Splash()->logos()[0]->sprite()->path(), "UI/LogoStudio");
    ASSERT_TRUE(RunUntilActive("Cover", 10));
    // The second logo's turn comes at about 1.5 s, so a time above 1.0 rules out an early read.
    EXPECT_GT(TimeOf("Sprite not found: UI/NoSuchLogo"), 1.0) << "logged when its logo's turn came";
    EXPECT_GT(TimeOf("SplashScreen: logos finished"), 0) << "the logos still play to the end";
}

TEST_F(SplashScreenTest, FirstRunSceneSkipsTheInterstitialAndTheList) {
    AddEmptyScenes({"ingame"});
    // The interstitial is switched on in the scene, so the (False) expected in the log below shows
    // that entering the first-run scene turned it off.
    AddAsset("Scenes/Spalsh_ZRV.json",
             SplashScene(1, R"(, "firstStartUpScene": "ingame", "showSplashLoadingAd": true)"));
    UseAssetsInFront();
    StartSplash();
    ASSERT_TRUE(RunUntilActive("ingame", 10));
    EXPECT_TRUE(log.Has("diable showSplashLoadingAd while directly enter ingame"));
    EXPECT_TRUE(log.HasContaining("SplashScreen.CheckShowAd, showSplashLoadingAd:(False), ignoreMoreGameList:(False)"));
    EXPECT_FALSE(log.HasContaining("CloseGameList"));

    // The next start is a later run: the title scene, after the more-games window.
    activations.clear();
    // The first start has stored hasStartUpBefore, and the preferences are left alone, so this
    // start takes the other path and passes over firstStartUpScene.
    StartSplash();
    // The activation of the splash itself does not end the wait. The limit of 15 s leaves room for
    // the window's 10 s.
    ASSERT_TRUE(RunUntil([&] { return !activations.empty() && activations.back().scene != "Spalsh_ZRV"; }, 15));
    EXPECT_EQ(Active(), "Cover");
    EXPECT_TRUE(log.HasContaining("ignoreMoreGameList:(True)"));
}

TEST_F(SplashScreenTest, DisplayCounterIsStoredUnderItsOwnTextAndSentWithTheCount) {
    StartSplash();
    ASSERT_TRUE(RunUntilActive("Cover", 10));
    StartSplash();
    // A longer limit than for the first start, because the second one waits for the more-games
    // window.
    ASSERT_TRUE(RunUntilActive("Cover", 15));
    // Both runs count under the one literal key, while the event names below carry the count
    // itself, 1 and 2.
    EXPECT_EQ(PlayerPrefs::GetInt("splashscreen display times {0}"), 2);
    // Events of the first seconds leave once the start-up hold is over.
    ASSERT_TRUE(RunUntil([&] { return sink->names.size() >= 2; }, 15));
    // Looks for the names anywhere in the list, so neither their order nor other events matter.
    EXPECT_NE(std::find(sink->names.begin(), sink->names.end(), "splashscreen_display_times_1"), sink->names.end());
    EXPECT_NE(std::find(sink->names.begin(), sink->names.end(), "splashscreen_display_times_2"), sink->names.end());
}

TEST_F(SplashScreenTest, KilledLogoSequenceDoesNotStallTheStart) {
    StartSplash();
    // The background load began at 0.1 s, so by now the logos are what the start is waiting for.
    Seconds(0.5);
    EXPECT_GT(DOTween::KillAll(), 0);
    ASSERT_TRUE(RunUntilActive("Cover", 3));
    // Left alone, the logos would hold the entry until 2.5 s. A killed sequence must count as
    // ended, so entry follows soon after the kill at 0.5 s.
    EXPECT_LT(SinceStart(ActivatedAt("Cover")), 1.0);
}

TEST_F(SplashScreenTest, ScenesTheBuildCannotLoadAreReportedOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> build;
        std::string extra;
        std::string error;
        std::string endsOn;
    };
    // The first two cases name a scene outside the build and must still reach Cover. In the third,
    // "Ghost" takes Cover's place as second in the list but has no scene file, so there is nothing
    // to enter.
    const Case cases[] = {
        {"first-run scene", loadingtest::kBuild, R"(, "firstStartUpScene": "Nope")",
         "SplashScreen: the first scene \"Nope\" cannot be loaded; loading \"Cover\"", "Cover"},
        {"preload scene", loadingtest::kBuild, R"(, "preloadScene": "Nope")",
         "SplashScreen: the preload scene \"Nope\" cannot be loaded; skipping it", "Cover"},
        {"title scene", {"Spalsh_ZRV", "Ghost", "Loading"}, "",
         "SplashScreen: the title scene \"Ghost\" cannot be loaded; staying on the splash", "Spalsh_ZRV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::SetBuildList(c.build);
        AddAsset("Scenes/Spalsh_ZRV.json", SplashScene(1, c.extra));
        UseAssetsInFront();
        // Keeps each case a first run, without the wait for the more-games window and with
        // firstStartUpScene in effect.
        PlayerPrefs::DeleteAll();
        log.Clear();
        StartSplash();
        // Well beyond the single logo's 1 s, so an error repeated on later frames would show up in
        // the list.
        Seconds(4);
        EXPECT_EQ(Active(), c.endsOn);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}
