// Scenes: the build list, synchronous loads at the end of the frame, background loads held at
// 0.9, survivors, additive loads, and the activation log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

using namespace engine;

// Loads tiny scenes from a temporary folder and checks when their objects appear, what stays and
// what is logged. SetUp writes the files, makes the folder the only asset root and then sets the
// build list, so that loads by name or index end up at these files. Two entries are there for the
// failures: Broken is not valid JSON, and Missing has no file at all. A load is only a request, so
// the tests run frames to let it happen and then search for objects by name.
class SceneTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir / "Scenes");
        Write("A", R"({"scene": "A", "objects": [{"name": "InA"}]})");
        Write("B", R"({"scene": "B", "objects": [{"name": "InB", "children": [{"name": "Kid"}]}]})");
        Write("Broken", "{oops");
        Resources::SetRoots({dir.path()});
        // The order gives the scene indexes, counted from 0, so LoadScene(1) means B.
        SceneManager::SetBuildList({"A", "B", "Broken", "Missing"});
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir / ("Scenes/" + name + ".json")) << text;
    }
};

TEST_F(SceneTest, SyncLoadActivatesAtTheEndOfTheFrameAndLogs) {
    EXPECT_TRUE(SceneManager::LoadScene("A"));
    // The true above means only that the request was accepted; the objects come when the frame
    // ends.
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    Frames(1);
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_TRUE(log.Has("Scene activated: A"));
}

TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsSurvivors) {
    SceneManager::LoadScene("A");
    Frames(1);
    auto* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    // Held as a handle because a raw pointer couldn't tell after the load whether its object still
    // exists.
    Handle<GameObject> inA(GameObject::Find("InA"));
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_FALSE(inA);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("InB/Kid"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before any frame runs, or the load could activate the scene before it is held back.
    op->set_allowSceneActivation(false);
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // Progress may stand still between frames but must not go back.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("InB"), nullptr);
    bool completed = false;
    // Added while the scene is still held, so the callback can only come from the activation that
    // follows.
    op->OnCompleted([&] { completed = true; });
    op->set_allowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("A");
    Frames(1);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // The added scene counts as loaded but does not take over as the active one.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(SceneTest, ScenesOutsideTheBuildAndBrokenFilesAreLoggedNotFatal) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.HasContaining("'Nowhere' couldn't be loaded"));
    // The background load refuses with a null operation where the direct load returns false.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Broken");
    Frames(1);
    // A scene that can't be parsed still becomes the active one, under its own name, and the error
    // goes to the log. The same holds below for a scene without a file.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
    EXPECT_TRUE(log.HasContaining("not valid JSON"));
    SceneManager::LoadScene("Missing");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Missing");
}

TEST_F(SceneTest, CatalogueRefusesPathsThatLeaveTheAssetRoots) {
    // The third path would end at a real file, yet it is refused too: a parent step is enough,
    // wherever the path leads.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Scenes/../Scenes/A", "Scenes\\A", ""})
        EXPECT_FALSE(Resources::Find(bad).has_value()) << bad;
    EXPECT_TRUE(Resources::Find("Scenes/A").has_value());
    // A, B and Broken have files; Missing is only a name in the build list.
    EXPECT_EQ(Resources::List("Scenes").size(), 3u);
}

TEST_F(SceneTest, TheCatalogueNamesFilesTheSameHoweverTheRootIsWritten) {
    // The names come from the path text; a root with a trailing slash, a "." step or a "..".
    const std::filesystem::path root = dir.path();
    const std::filesystem::path spellings[] = {
        root,
        root.string() + "/",
        root / "." / "",
        root / "Scenes" / "..",
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.string());
        Resources::SetRoots({spelling});
        auto listed = Resources::List("Scenes");
        // A directory listing comes in no fixed order, so the names are sorted before the
        // comparison.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"Scenes/A", "Scenes/B", "Scenes/Broken"}));
        auto found = Resources::Find("Scenes/A");
        ASSERT_TRUE(found.has_value());
        // Compares the files themselves and not the path text, which may still carry the spelling
        // of the root.
        EXPECT_TRUE(std::filesystem::equivalent(*found, root / "Scenes/A.json"));
    }
}
