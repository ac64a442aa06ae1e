// Bad data around the widget stack: ids without a row, missing or broken templates, a missing
// or broken database, screens without a canvas group or an own tween. Each is one clear line,
// no crash, and the screen on top stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "framework/widget/WidgetDatabase.h"
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

using namespace widgetstacktest;
using W = Orvix::Widget::WidgetName;

namespace {

// Adds one for a line at Error level and zero for the rest, so warnings and plain messages do not
// count. The tests pair it with a count of the expected text: if both are 1, the expected line is
// also the sole error.
int Errors(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
    return n;
}

}  // namespace

// A fault test here calls ShopOnTop, makes a push that must fail, lets time pass and then calls
// ExpectUntouched. The wait matters because a hide started by mistake would take frames to show in
// the alpha or the tween flag.
class WidgetStackFaultsTest : public WidgetStackTest {
protected:
    // A shown shop on top, settled, with the log cleared.
    Widget* ShopOnTop() {
        MakeScene();
        Widget* shop = Push(W::ShopPanel);
        // 0.75 s is 6 frames of 0.125 s, more than the 4 frames of the 0.5 s show tween, so the
        // shop has finished fading in.
        Seconds(0.75);
        // Clearing here makes the later exact counts cover the failing push alone, not the scene
        // setup.
        log.Clear();
        return shop;
    }
    // Holds only for a settled shop that is alone on the stack. During the first 0.5 s after a
    // push the tween would still be running and the alpha below 1.
    void ExpectUntouched(Widget* shop) {
        EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
        EXPECT_TRUE(shop->gameObject()->activeSelf());
        EXPECT_TRUE(shop->IsActive());
        EXPECT_TRUE(Interactable(shop));
        EXPECT_FALSE(Tweening(shop));
        EXPECT_FLOAT_EQ(Alpha(shop), 1);
    }
};

TEST_F(WidgetStackFaultsTest, AnIdWithoutARowLeavesTheTopAsItWasWithOneError) {
    // Both ways of pushing are tried, since one keeps the screen below active and the other
    // replaces it; a failed push must do neither. ClearScene at the end of a round lets the next
    // ShopOnTop build a new canvas and manager.
    for (bool lastActive : {false, true}) {
        SCOPED_TRACE(lastActive ? "kept" : "replacing");
        Widget* shop = ShopOnTop();
        EXPECT_EQ(Push(W::TopBar, {.lastActive = lastActive}), nullptr);
        EXPECT_EQ(log.Count("Didn't Find Target Widget prefab :TopBar"), 1);
        EXPECT_EQ(Errors(log), 1);
        Seconds(0.75);
        ExpectUntouched(shop);
        ClearScene();
    }
}

TEST_F(WidgetStackFaultsTest, AMissingOrBrokenTemplateIsOneErrorNamingItAndTheTopStays) {
    struct Case {
        const char* label;
        const char* path;
        const char* expected;
    };
    // An empty widgetType makes ScreenJson leave out the widget component, so the file is a valid
    // template that fails only once its root is looked at.
    WriteScreen("Screens/NoWidget", ScreenShape{.widgetType = ""});
    WriteAsset("Screens/Garbled.json", "{ not json");
    const Case cases[] = {
        {"missing", "Screens/Nowhere", "Widget prefab not found: Screens/Nowhere (LevelSelectPanel)"},
        {"empty path", "", "Widget prefab not found:  (LevelSelectPanel)"},
        {"no Widget on its root", "Screens/NoWidget",
         "Widget prefab has no Widget on its root: Screens/NoWidget (LevelSelectPanel)"},
        {"not valid JSON", "Screens/Garbled", "Widget prefab could not be read: Screens/Garbled (LevelSelectPanel)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto rows = DefaultRows();
        // Index 3 is the LevelSelectPanel row of DefaultRows. The id and flags stay the same and
        // only the path changes, so the path alone causes the failure.
        rows[3] = Row("LevelSelectPanel", c.path, false, false);
        WriteDatabase(rows);
        // Needed in each round because the database file has just been rewritten. No manager
        // exists at this point, so only the asset roots are scanned again.
        Rescan();
        Widget* shop = ShopOnTop();
        EXPECT_EQ(Push(W::LevelSelectPanel), nullptr);
        EXPECT_EQ(log.Count(c.expected), 1);
        EXPECT_EQ(Errors(log), 1);
        Seconds(0.75);
        ExpectUntouched(shop);
        EXPECT_EQ(engine::GameObject::Find("NoWidget"), nullptr);  // a half-built screen is not left behind
        // The one pooled widget is the shop; the failed screen must not have entered the pool.
        EXPECT_EQ(manager()->m_pooledWidgets.size(), 1u);
        ClearScene();
    }
}

TEST_F(WidgetStackFaultsTest, AMissingDatabaseIsReportedOnceAndEachPushNamesItsId) {
    // SetUp has already written the file and set the roots, so it is deleted first and the roots
    // scanned again afterwards.
    std::filesystem::remove(dir / "WidgetDatabase.json");
    Rescan();
    MakeScene();
    EXPECT_EQ(Push(W::ShopPanel), nullptr);
    EXPECT_EQ(Push(W::SettingPanel), nullptr);
    EXPECT_EQ(log.Count("Widget database not found: WidgetDatabase"), 1);
    EXPECT_EQ(log.Count("Didn't Find Target Widget prefab :ShopPanel"), 1);
    EXPECT_EQ(log.Count("Didn't Find Target Widget prefab :SettingPanel"), 1);
    // One error for the database plus one for each of the two pushes. The second push must not
    // report the missing file again.
    EXPECT_EQ(Errors(log), 3);
    EXPECT_EQ(manager()->nowStackSize(), 0);
}

TEST_F(WidgetStackFaultsTest, ABrokenDatabaseFileIsOneErrorNamingIt) {
    WriteAsset("WidgetDatabase.json", "[1, 2");
    Rescan();
    MakeScene();
    EXPECT_EQ(Push(W::ShopPanel), nullptr);
    EXPECT_EQ(log.Count("Widget database WidgetDatabase is not valid JSON"), 1);
}

TEST_F(WidgetStackFaultsTest, UnreadableRowsAreSkippedWithAWarningEach) {
    // Rows 0 (unknown id), 1 (a bare string), 2 (no Id) and 4 (text where PoolOnLoad needs a flag)
    // are refused, which gives the 4 warnings below. Rows 3 and 5 are kept; row 5 shows that the
    // number 1 is accepted as true.
    auto rows = nlohmann::json::array({Row("Nope", "Screens/Shop", true, false), "row",
                                       nlohmann::json{{"perfabPath", "Screens/Shop"}},
                                       Row("SettingPanel", "Screens/Setting", true, false),
                                       nlohmann::json{{"Id", 1}, {"perfabPath", "Screens/Shop"}, {"PoolOnLoad", "yes"}},
                                       nlohmann::json{{"Id", 1}, {"perfabPath", "Screens/Shop"}, {"PoolOnLoad", 1}}});
    WriteDatabase(rows);
    Rescan();
    MakeScene();
    WidgetDatabase* db = manager()->Database();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Count(), 2);
    // Get counts kept rows, not rows of the file: file row 3 is at position 0 and file row 5 at
    // position 1.
    EXPECT_EQ(db->Get(0)->Id, W::SettingPanel);
    EXPECT_EQ(db->Get(1)->Id, W::ShopPanel);  // ids may be numbers
    EXPECT_TRUE(db->Get(1)->PoolOnLoad);
    EXPECT_EQ(log.CountContaining("Widget database WidgetDatabase, row "), 4);
    EXPECT_TRUE(log.Has("Widget database WidgetDatabase, row 0: unknown Id \"Nope\""));
    EXPECT_NE(Push(W::ShopPanel), nullptr);
}

TEST_F(WidgetStackFaultsTest, AScreenWithoutACanvasGroupSaysSoAndStillWorks) {
    // Overwrites the shop template from SetUp; the own tween stays, now with no group beside it to
    // fade.
    WriteScreen("Screens/Shop", ScreenShape{.canvasGroup = false});
    Rescan();
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(log.Has("<color=red>Attach CanvasGroup with Widget GameObject:</color>"));
    // Covering the shop and uncovering it again takes it through the stack's steps for a lower
    // screen, which must cope without a group.
    Push(W::SettingPanel, {.lastActive = true});
    manager()->Pop(true);
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
}

TEST_F(WidgetStackFaultsTest, AScreenWithoutAnOwnTweenGoesWhenItIsPopped) {
    WriteScreen("Screens/Shop", ScreenShape{.ownTween = false});
    WriteScreen("Screens/Level", ScreenShape{.ownTween = false});
    Rescan();
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    manager()->Pop(true);
    EXPECT_FALSE(shop->gameObject()->activeSelf());  // pooled: off at once
    // A handle is used because the screen gets destroyed: the handle then tests false, while a raw
    // pointer would dangle.
    engine::Handle<Widget> level(Push(W::LevelSelectPanel));
    manager()->Pop(true);
    EXPECT_TRUE(manager()->m_pooledWidgets.size() == 1u);
    Frames(1);
    EXPECT_FALSE(level);  // not pooled: destroyed at once
}

TEST_F(WidgetStackFaultsTest, WithoutAnOwnTweenTheListedHidesPlayBeforeTheScreenGoesOff) {
    WriteScreen("Screens/Shop", ScreenShape{.ownTween = false});
    Rescan();
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    // The item is a child of the shop with its own group and tween. The shop knows that tween only
    // through uiTweenList, so it is not the shop's own tween.
    engine::GameObject* item = engine::RectTransform::Create("Item", shop->transform())->gameObject();
    item->AddComponent<engine::CanvasGroup>();
    auto* listed = item->AddComponent<Orvix::Widget::UITween>();
    listed->tweenType = Orvix::Widget::UITween::UITweenType::CanvasGroupAlpha;
    listed->showTargetAlpha = 1;
    listed->hideTime = 0.5f;
    listed->hideDelayTime = 0.25f;
    shop->uiTweenList.emplace_back(listed);
    Seconds(1);

    // The listed hide ends 0.25 s delay + 0.5 s fade = 0.75 s after the pop. At 0.5 s the shop
    // must still be on, and at 1 s it must be off.
    manager()->Pop(true);
    Seconds(0.5);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());

    // Shown again before the listed hides end: it stays on.
    Push(W::ShopPanel);
    Seconds(1);
    manager()->Pop(true);
    // The new push comes 0.25 s into the 0.75 s hide. The following 1 s runs well past the old
    // end, so a leftover switch-off from the first pop would be caught.
    Seconds(0.25);
    Push(W::ShopPanel);
    Seconds(1);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
}
