// Composite widgets: tabs shown one at a time with their tab buttons, pushes that land on a tab,
// the on-top test of a tab, and the per-frame updates.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Image.h"
#include "framework/widget/CompositieWidget.h"
#include "framework/widget/ThreeStateButton.h"
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

using namespace widgetstacktest;
using Orvix::Widget::CompositieWidget;
using W = Orvix::Widget::WidgetName;

// One composite screen serves these tests. Its tabs are known by widget ids such as SettingPanel,
// while the template links objects by paths such as Composite/SettingPage; the rows built in SetUp
// join the two, and the helpers below look up a page or button by id.
class CompositieWidgetTest : public WidgetStackTest {
protected:
    // "Screens/Composite": two tab pages (SettingPanel, DailyPanel) with their tab buttons; the
    // composite is the ShopPanel row, the tab ids have no rows of their own.
    void SetUp() override {
        WidgetStackTest::SetUp();
        // The widget type stays empty because the root gets its CompositieWidget component further
        // down.
        nlohmann::json root = ScreenJson("Composite", {.widgetType = ""});
        // Builds one tab button. References are paths that begin with the root's name, so
        // "Setting" leads to Composite/Tabs/Setting and its children SelectedImage and RedPoint;
        // renaming an object means changing these paths as well.
        auto tab = [](const std::string& name) {
            return nlohmann::json{
                {"name", name},
                {"components",
                 {{{"type", "RectTransform"}},
                  {{"type", "Image"}},
                  {{"type", "Button"}},
                  {{"type", "ThreeStateButton"},
                   {"fields",
                    {{"_button", {{"ref", "Composite/Tabs/" + name}, {"component", "Button"}}},
                     {"selectedObj", {{"ref", "Composite/Tabs/" + name + "/SelectedImage"}}},
                     {"redPoint", {{"ref", "Composite/Tabs/" + name + "/RedPoint"}, {"component", "Image"}}}}}}}},
                {"children",
                 {{{"name", "SelectedImage"}, {"components", {{{"type", "RectTransform"}}}}},
                  {{"name", "RedPoint"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
        };
        // Ties a widget id to its button and page: SettingPanel goes with Composite/Tabs/Setting
        // and Composite/SettingPage. The page part has to match the names given to the children
        // below.
        auto row = [](const std::string& id, const std::string& name) {
            return nlohmann::json{{"id", id},
                                  {"tabButton", {{"ref", "Composite/Tabs/" + name}, {"component", "ThreeStateButton"}}},
                                  {"tabWidget", {{"ref", "Composite/" + name + "Page"}, {"component", "Widget"}}}};
        };
        root["components"].push_back(
            {{"type", "Orvix.Widget.CompositieWidget"},
             {"fields",
              {{"tabWidgets", {row("SettingPanel", "Setting"), row("DailyPanel", "Daily")}},
               {"autoUpdateWidgets", {{{"ref", "Composite/SettingPage"}, {"component", "Widget"}}}}}}});
        root["children"] = {ScreenJson("SettingPage"), ScreenJson("DailyPage"),
                            {{"name", "Tabs"},
                             {"components", {{{"type", "RectTransform"}}}},
                             {"children", {tab("Setting"), tab("Daily")}}}};
        WriteAsset("Screens/Composite.json", root.dump(2));
        // SettingPanel and DailyPanel must stay without rows: that is what makes a push of their
        // ids land on a tab of the composite instead of opening a screen.
        WriteDatabase(nlohmann::json::array({Row("ShopPanel", "Screens/Composite", true, false),
                                             Row("LevelSelectPanel", "Screens/Level", false, false)}));
        engine::Resources::SetRoots({dir.path()});
        MakeScene();
    }
    // The first id names the composite, the second what to show. The cast gives null when the push
    // returns another kind of widget, so pass a tab id here.
    CompositieWidget* PushComposite(W tab) {
        return dynamic_cast<CompositieWidget*>(manager()->Push(W::ShopPanel, tab));
    }
    // The lookup result is dereferenced at once, so the id must be one of the composite's own
    // tabs.
    static Widget* Page(CompositieWidget* c, W id) { return c->GetTabWidget(id)->tabWidget.get(); }
    static ThreeStateButton* TabButton(CompositieWidget* c, W id) { return c->GetTabWidget(id)->tabButton.get(); }
};

TEST_F(CompositieWidgetTest, APushOfATabIdWithoutARowShowsItsCompositeOnThatTab) {
    CompositieWidget* c = PushComposite(W::DailyPanel);
    ASSERT_NE(c, nullptr);
    // The tab gets no stack entry of its own, yet further down both the composite's id and the
    // current tab's id pass the top test, while the hidden tab's id does not.
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
    EXPECT_EQ(c->currentElement.id, W::DailyPanel);
    EXPECT_EQ(Page(c, W::DailyPanel)->m_id, W::DailyPanel);
    EXPECT_TRUE(Page(c, W::DailyPanel)->gameObject()->activeSelf());
    EXPECT_FALSE(Page(c, W::SettingPanel)->gameObject()->activeSelf());  // prepared: hidden at once
    EXPECT_TRUE(TabButton(c, W::DailyPanel)->choosed);
    EXPECT_FALSE(TabButton(c, W::SettingPanel)->choosed);
    EXPECT_TRUE(TabButton(c, W::DailyPanel)->selectedObj->activeSelf());

    EXPECT_TRUE(manager()->CheckTopWidget(W::ShopPanel));
    EXPECT_TRUE(manager()->CheckTopWidget(W::DailyPanel));
    EXPECT_FALSE(manager()->CheckTopWidget(W::SettingPanel));

    // A push of an id that has a row is an ordinary push, whatever the composite says.
    Widget* level = manager()->Push(W::ShopPanel, W::LevelSelectPanel, {.lastActive = true});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_id, W::LevelSelectPanel);
    EXPECT_FALSE(manager()->CheckTopWidget(W::DailyPanel));
}

TEST_F(CompositieWidgetTest, ChangingTabsHidesTheOldOneAndBringsTheNewOneToTheFront) {
    CompositieWidget* c = PushComposite(W::SettingPanel);
    // Lets the opening show finish, so that the tweening seen on the new page comes from the tab
    // change.
    Seconds(0.75);
    Widget* setting = Page(c, W::SettingPanel);
    Widget* daily = Page(c, W::DailyPanel);

    c->ChangeToWidget(W::DailyPanel, true, true);
    EXPECT_EQ(c->currentElement.id, W::DailyPanel);
    EXPECT_FALSE(TabButton(c, W::SettingPanel)->choosed);
    EXPECT_TRUE(TabButton(c, W::DailyPanel)->choosed);
    EXPECT_TRUE(Tweening(daily));
    EXPECT_TRUE(setting->gameObject()->activeSelf());  // its hide is playing
    // A higher sibling index is drawn later, so the new page covers the old one while both are
    // still active.
    EXPECT_GT(daily->transform()->GetSiblingIndex(), setting->transform()->GetSiblingIndex());
    Seconds(0.75);
    EXPECT_FALSE(setting->gameObject()->activeSelf());

    // The current tab again: nothing happens.
    c->ChangeToWidget(W::DailyPanel, true, true);
    EXPECT_FALSE(Tweening(daily));

    log.Clear();
    // LevelSelectPanel has a database row but is no tab of this composite: the request is logged
    // once and the current tab stays.
    c->ChangeToWidget(W::LevelSelectPanel, true, true);
    EXPECT_EQ(log.CountContaining("Composite(Clone) -> Didn't contain target widget :LevelSelectPanel -> "), 1);
    EXPECT_EQ(c->currentElement.id, W::DailyPanel);
}

TEST_F(CompositieWidgetTest, HidingTheCurrentTabsButtonMovesToTheFirstTabStillOffered) {
    CompositieWidget* c = PushComposite(W::DailyPanel);
    Widget* daily = Page(c, W::DailyPanel);

    c->ToggleTabWidget(Page(c, W::SettingPanel), false);  // not current: only its button goes
    EXPECT_FALSE(TabButton(c, W::SettingPanel)->gameObject()->activeSelf());
    EXPECT_EQ(c->currentElement.id, W::DailyPanel);

    // The other button comes back first, so that there is a tab to move to when the current one
    // loses its button.
    c->ToggleTabWidget(Page(c, W::SettingPanel), true);
    c->ToggleTabWidget(daily, false);
    EXPECT_EQ(c->currentElement.id, W::SettingPanel);

    // With no button left on, nothing changes.
    c->ToggleTabWidget(Page(c, W::SettingPanel), false);
    EXPECT_EQ(c->currentElement.id, W::SettingPanel);
}

TEST_F(CompositieWidgetTest, TabRowsSortByTheirButtonsOrderAndListedWidgetsUpdateEveryFrame) {
    CompositieWidget* c = PushComposite(W::SettingPanel);
    // The rows were configured as Setting, Daily. Only the button moves here, and sorting then
    // puts the rows in the order of the buttons.
    TabButton(c, W::DailyPanel)->transform()->SetAsFirstSibling();
    c->SortTabWidgets();
    EXPECT_EQ(c->tabWidgets[0].id, W::DailyPanel);
    EXPECT_EQ(c->tabWidgets[1].id, W::SettingPanel);

    auto* setting = dynamic_cast<CountingWidget*>(Page(c, W::SettingPanel));
    ASSERT_NE(setting, nullptr);
    // SettingPage is the one widget listed in autoUpdateWidgets. Taking the difference leaves out
    // the updates made since the push, and exactly 3 means one update per frame, neither skipped
    // nor doubled.
    int before = setting->updates;
    Frames(3);
    EXPECT_EQ(setting->updates - before, 3);
}
