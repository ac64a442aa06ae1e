// The shipped widget database and its placeholder screens: a row for every screen the game
// pushes, each template a plain widget with a canvas group, an own tween and a back button
// that pops it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "framework/widget/MainBackButton.h"
#include "framework/widget/WidgetDatabase.h"
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

using namespace widgetstacktest;
using W = Orvix::Widget::WidgetName;

// Checks the widget database and screen templates that come with the build, instead of the ones a
// test writes for itself. SetUp runs the base fixture and then switches to the build's assets. One
// test compares the database with a fixed list of ids and paths. The other takes its rows from the
// database itself and puts each through push, back press and hide, so a new row is covered without
// a change there.
class ShippedScreensTest : public WidgetStackTest {
protected:
    void SetUp() override {
        WidgetStackTest::SetUp();
        testsupport::UseBuildAssets();
    }
};

TEST_F(ShippedScreensTest, TheDatabaseListsEveryPushedScreenAndNoTopBar) {
    auto db = engine::Resources::Load<WidgetDatabase>(WidgetDatabase::kResourcePath);
    ASSERT_NE(db, nullptr);
    struct Expected {
        W id;
        const char* path;
    };
    const Expected expected[] = {{W::ShopPanel, "UIPrefabs/ShopPanel"},
                                 {W::SettingPanel, "UIPrefabs/SettingPanel"},
                                 {W::DailyPanel, "UIPrefabs/DailyPanel"},
                                 {W::ModesSelectPanel, "UIPrefabs/ModeSelectPanel"},
                                 {W::LevelSelectPanel, "UIPrefabs/SceneSelectPanel"}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(Orvix::Widget::ToString(e.id));
        const WidgetData* row = db->GetWidgetData(e.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->perfabPath, e.path);
        EXPECT_TRUE(engine::Resources::Exists(row->perfabPath, {".json"}));
    }
    EXPECT_EQ(db->GetWidgetData(W::TopBar), nullptr);
    // The five ids looked up above are distinct, so a count of 5 leaves no room for an unexpected
    // row. A new screen needs both a line in the table and a new count.
    EXPECT_EQ(db->Count(), 5);
}

TEST_F(ShippedScreensTest, EveryScreenPushesAndItsBackButtonPopsIt) {
    MakeScene();
    auto* db = manager()->Database();
    ASSERT_NE(db, nullptr);
    for (const WidgetData& row : db->GetAll()) {
        SCOPED_TRACE(row.perfabPath);
        log.Clear();
        // A handle rather than a raw pointer, because a screen that isn't pooled is destroyed by
        // its pop and the handle then tests false.
        engine::Handle<Widget> w(Push(row.Id));
        ASSERT_TRUE(w);
        // A plain widget, or the screen's own once it has landed (the daily panel's DailyPanelW).
        EXPECT_TRUE(w->GetType().IsA(Widget::StaticType())) << w->GetType().name();
        EXPECT_NE(w->GetComponent<engine::CanvasGroup>(), nullptr);
        EXPECT_NE(w->UITweens(), nullptr);
        EXPECT_EQ(log.CountContaining("Widget prefab"), 0);
        Seconds(0.5);
        auto* back = w->GetComponentInChildren<MainBackButton>();
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->backButton.get(), nullptr);
        back->backButton->Press();
        // The stack empties at the press, before the hide has played, so the next row starts on an
        // empty stack.
        EXPECT_EQ(manager()->nowStackSize(), 0);
        Seconds(0.5);
        if (row.PoolOnLoad) {
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->gameObject()->activeSelf());
        } else {
            EXPECT_FALSE(w);
        }
    }
}
