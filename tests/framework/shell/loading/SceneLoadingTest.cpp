// The general scene loader: the current scene's name, loads at once, by name or index with the
// log line, background loads with held activation and their progress display, the developer
// scene switcher of the loading scene (shown only with developer aids), and the loading bar.
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "framework/shell/LoadingPos.h"
#include "framework/shell/SceneLoading.h"
#include "tests/framework/shell/loading/LoadingFixture.h"

using namespace engine;
using loadingtest::kStep;

namespace {

// A loader with its progress display wired by object path. The fill of 0.7 and the text "old" are
// deliberately stale, so a test can see that the loader resets them before any load.
const char* kLoader = R"({
  "name": "Loader", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "SceneLoading", "fields": {
      "loadingProcessInfoRoot": {"ref": "Loader/Info"},
      "loadingSprite": {"ref": "Loader/Info/Fill", "component": "Image"},
      "loadingPercentText": {"ref": "Loader/Info/Percent", "component": "Text"}}}],
  "children": [{"name": "Info", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": 0.7}}]},
    {"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "old"}}]}]}]
})";

}  // namespace

// Covers SceneLoading's static calls, its component form with and without a progress display, and
// the LoadingPos bar. The components are built from inline JSON or added in code inside a scene
// entered with Enter, so each test controls which references are set.
class SceneLoadingTest : public loadingtest::LoadingTest {
protected:
    // Gives null when the template yields no object or the root has no SceneLoading, so the caller
    // has to check before use.
    static SceneLoading* MakeLoader(const char* text) {
        GameObject* go = Instantiate(Template::Parse(text, "loader"));
        return go ? go->GetComponent<SceneLoading>() : nullptr;
    }
};

TEST_F(SceneLoadingTest, LoadLevelSwitchesAtOnceWithoutTheLoadingScene) {
    Enter("Cover");
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Cover");
    // The request alone changes nothing yet: the name stays "Cover" until the frame ends, when the
    // new scene is activated.
    SceneLoading::LoadLevel("Garage");
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Cover") << "at the end of the frame";
    Frames(1);
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Garage");
    EXPECT_EQ(ActivatedScenes(), (std::vector<std::string>{"Cover", "Garage"}));

    // An empty name is refused here, unlike in the component's LoadScene, where it falls back to
    // an index.
    SceneLoading::LoadLevel("");
    Frames(1);
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Garage");
    EXPECT_EQ(Errors(), std::vector<std::string>{"SceneLoading.LoadLevel: no scene name given; staying in \"Garage\""});
}

TEST_F(SceneLoadingTest, LoadsByNameOrIndexWithTheirLogLines) {
    struct Case {
        std::string name;
        std::string scene;
        std::string line;
    };
    // The empty name makes the loader use index 0, which is "Spalsh_ZRV", the first entry of the
    // build list. The two lines are also punctuated differently, and the test pins both down to
    // the character.
    const Case cases[] = {
        {"Garage", "Garage", "ApplicationLoadLevel -> name:Garage -> isAsync:False-> Time "},
        {"", "Spalsh_ZRV", "ApplicationLoadLevel -> index0 -> isAsyncFalse Time "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter("Cover");
        // Cleared after Enter, so that only the lines of the load itself are compared.
        log.Clear();
        // A bare component without display references; this one loads at once, as "isAsync:False"
        // in the line shows.
        SceneLoading* loader = GameObject::Create("Loader")->AddComponent<SceneLoading>();
        // Taken in the same frame as the load. The virtual clock moves between frames, so the time
        // printed in the log line is the same text.
        const std::string seconds = FloatToString(Time::realtimeSinceStartup());
        loader->LoadScene(c.name);
        Frames(1);
        EXPECT_EQ(Active(), c.scene);
        // The load line is written at error level, which is why it appears in Errors() although
        // nothing failed.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.line + seconds});
    }
}

TEST_F(SceneLoadingTest, BackgroundLoadShowsItsProgressAndActivatesAfterASecondOfRealTime) {
    Enter("Cover");
    SceneLoading* loader = MakeLoader(kLoader);
    ASSERT_NE(loader, nullptr);
    // One frame lets the loader clear the stale fill and text of the template and hide the
    // display.
    Frames(1);
    Image* fill = loader->loadingSprite.get();
    Text* percent = loader->loadingPercentText.get();
    EXPECT_EQ(fill->fillAmount(), 0);
    EXPECT_EQ(percent->text(), "");
    EXPECT_FALSE(loader->loadingProcessInfoRoot->activeSelf()) << "no load, no display";

    // With game time stopped, only a delay on real time can still run out.
    FreezeTime();
    const double t0 = Now();
    loader->LoadScene("Garage");
    EXPECT_TRUE(log.HasContaining("ApplicationLoadLevel -> name:Garage -> isAsync:True-> Time "));
    // 16 frames are enough for the load to reach its limit, but short of the activation delay, so
    // the held state can be examined.
    Seconds(0.5);
    ASSERT_EQ(Active(), "Cover");
    EXPECT_TRUE(loader->loadingProcessInfoRoot->activeSelf());
    EXPECT_FLOAT_EQ(loader->loadingAsync->progress(), 0.9f) << "held at 90 %";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
    // The text is the progress as a percentage with two decimals: 0.9 becomes "90.00%".
    EXPECT_EQ(percent->text(), "90.00%");
    ASSERT_TRUE(RunUntilActive("Garage", 3));
    EXPECT_NEAR(ActivatedAt("Garage") - t0, SceneLoading::kActivationDelay, 2 * kStep) << "real time, though frozen";
}

TEST_F(SceneLoadingTest, DeveloperSceneSwitcherOfTheLoadingSceneIsShownOnlyWithDeveloperAids) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "plain");
        DeveloperOnly::SetEnabled(dev);
        // Gives the loading controller a valid target, so the plain pass can run on to Cover by
        // itself.
        Loading::loadName = "Cover";
        Enter("Loading");
        Frames(1);
        DropDownItem* dropDown = nullptr;
        // The argument true includes inactive objects; without it the hidden switcher of the plain
        // pass would not be found.
        for (DropDownItem* d : FindObjectsOfType<DropDownItem>(true)) dropDown = d;
        ASSERT_NE(dropDown, nullptr);
        EXPECT_EQ(dropDown->gameObject()->activeInHierarchy(), dev);
        if (!dev) {
            EXPECT_TRUE(dropDown->itemButtons.empty()) << "never filled";
            // Hiding the switcher must not disturb the normal load.
            ASSERT_TRUE(RunUntilActive("Cover", 5));
            continue;
        }
        std::vector<std::string> labels;
        // A dead entry becomes a readable label, so a lost button shows up in the comparison
        // instead of being dereferenced.
        for (auto& e : dropDown->itemButtons) labels.push_back(e ? e->text() : "<dead>");
        EXPECT_EQ(labels, loadingtest::kBuild) << "an empty list offers the whole build";
        // The selected entry is the scene the switcher stands in, not the target of the pending
        // load.
        EXPECT_EQ(dropDown->value(), "Loading");
        // Choosing an entry loads that scene at once: Garage is active one frame later, ahead of
        // the controller's own load of Cover.
        dropDown->set_Value("Garage");
        Frames(1);
        EXPECT_EQ(Active(), "Garage");
        EXPECT_TRUE(log.HasContaining("ApplicationLoadLevel -> name:Garage -> isAsync:False"));
    }
}

TEST_F(SceneLoadingTest, LoadingBarFollowsTheControllersValue) {
    Enter("Cover");
    // The Loading component is disabled, so it neither starts a load nor overwrites the value that
    // the test sets by hand.
    GameObject* go = Instantiate(Template::Parse(R"({
      "name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "Loading", "enabled": false},
        {"type": "LoadingPos", "fields": {"loadvulae": {"ref": "Screen", "component": "Loading"},
           "schledule": {"ref": "Screen/Fill", "component": "Image"},
           "rectpos": {"ref": "Screen/Marker", "component": "RectTransform"}, "MinPos": -300, "MaxPos": 300}}],
      "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": "Filled"}}]},
        {"name": "Marker", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-300, 25]}}]}]
    })", "bar"));
    ASSERT_NE(go, nullptr);
    auto* controller = go->GetComponent<Loading>();
    auto* bar = go->GetComponent<LoadingPos>();
    for (float v : {0.0f, 0.25f, 0.9f, 1.0f}) {
        SCOPED_TRACE(v);
        controller->value = v;
        Frames(1);
        EXPECT_FLOAT_EQ(bar->schledule->fillAmount(), v);
        // The marker moves linearly from MinPos to MaxPos over a span of 600: 0.25 gives -150, 0.9
        // gives 240 and 1 gives 300.
        EXPECT_FLOAT_EQ(bar->rectpos->anchoredPosition().x, -300 + 600 * v);
        // Only x follows the value; the y from the template must be kept.
        EXPECT_FLOAT_EQ(bar->rectpos->anchoredPosition().y, 25);
    }
    // The authoring aids read the marker back.
    bar->rectpos->set_anchoredPosition(Vector2(-120, 25));
    // Stores the marker's x as MinPos, and GetCurrentPos2 below stores it as MaxPos. No frame runs
    // between moving the marker and reading it, because the bar's update would put the marker back
    // in the place its value asks for.
    bar->GetCurrentPos();
    bar->rectpos->set_anchoredPosition(Vector2(480, 25));
    bar->GetCurrentPos2();
    EXPECT_FLOAT_EQ(bar->MinPos, -120);
    EXPECT_FLOAT_EQ(bar->MaxPos, 480);
}

TEST_F(SceneLoadingTest, BarWithoutAControllerWarnsOnceAndStaysEmpty) {
    Enter("Cover");
    auto* bar = GameObject::Create("Bar")->AddComponent<LoadingPos>();
    // Several frames, to show that the warning is not repeated on each update.
    Frames(3);
    EXPECT_EQ(bar->shownValue(), 0);
    EXPECT_EQ(log.Count("LoadingPos: no Loading controller to follow; the bar stays empty"), 1);
}
