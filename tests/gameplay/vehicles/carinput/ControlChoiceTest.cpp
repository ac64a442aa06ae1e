// The player's choice of control layout: stored under "CtrlType" by the settings panel, applied
// by every car panel when it is made, kept across a restart, and clamped when out of range.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/vehicles/CarControlUI.h"
#include "gameplay/vehicles/CtrlChoose.h"
#include "tests/gameplay/vehicles/carinput/CarInputFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace carinput;

namespace {

// A settings panel with three check marks.
CtrlChoose* MakeChooser() {
    // The marks are built and parented first, and the component is added only while the object is
    // inactive, because AddComponent on an active object would wake it with an empty yess list.
    auto* go = GameObject::Create("CtrlChoose");
    std::vector<Handle<GameObject>> marks;
    for (int i = 0; i < 3; ++i) {
        auto* mark = GameObject::Create("Yes" + std::to_string(i));
        mark->transform()->SetParent(go->transform(), false);
        marks.emplace_back(mark);
    }
    go->SetActive(false);  // so Awake sees the marks
    auto* choose = go->AddComponent<CtrlChoose>();
    choose->yess = marks;
    go->SetActive(true);
    return choose;
}

// One digit per mark in list order, '1' when the mark's own active flag is set, so "001" means
// that only the third check mark shows.
std::string Marks(const CtrlChoose* c) {
    std::string s;
    for (const auto& m : c->yess) s += m->activeSelf() ? '1' : '0';
    return s;
}

}  // namespace

// A missing value is not treated as an out-of-range one: the panel falls back to layout 0 without
// logging and without writing the default back.
TEST_F(CarInputTest, WithoutAStoredChoiceTheFirstLayoutIsUsed) {
    ASSERT_TRUE(LoadPanel());
    EXPECT_EQ(ActiveLayouts(), "100");
    EXPECT_FALSE(PlayerPrefs::HasKey("CtrlType")) << "reading does not store";
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(CarInputTest, StoredChoiceIsAppliedAndBadValuesAreClampedAndLogged) {
    // Every row must hold a value, because the loop dereferences stored; the fallback of -1000
    // only serves the trace label. Ids above 2 end at the last layout and negative ones at the
    // first, so 99 gives "001" and -1 gives "100".
    struct Case {
        std::optional<int> stored;
        const char* layouts;
        bool logged;
    } cases[] = {{0, "100", false}, {1, "010", false},  {2, "001", false},  {3, "001", true},
                 {99, "001", true}, {-1, "100", true}, {-2147483647 - 1, "100", true}};
    // The last row is the smallest int, written as a subtraction because its positive counterpart
    // does not fit in an int. It checks that clamping does not overflow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1000));
        Restart();
        log.Clear();
        // The value has to be in place before LoadPanel, since the panel takes up the choice while
        // it is being made.
        PlayerPrefs::SetInt("CtrlType", *c.stored);
        ASSERT_TRUE(LoadPanel());
        EXPECT_EQ(ActiveLayouts(), c.layouts);
        // Exactly one message may name the key, so a panel that reads and clamps the value twice
        // would fail here.
        EXPECT_EQ(log.CountContaining("CtrlType"), c.logged ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("CtrlType"), *c.stored) << "the stored value itself is left alone";
    }
    // A value of another type (a text) reads as absent.
    Restart();
    PlayerPrefs::SetString("CtrlType", "tilt");
    ASSERT_TRUE(LoadPanel());
    EXPECT_EQ(ActiveLayouts(), "100");
}

TEST_F(CarInputTest, ChoiceSurvivesARestart) {
    testsupport::TempDir profile("parkrescue-ctrltype");
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    CtrlChoose* chooser = MakeChooser();
    EXPECT_EQ(Marks(chooser), "100");
    // The method names count from one and the stored ids from zero, so Choose3 stores 2 and lights
    // the third mark.
    chooser->Choose3();
    EXPECT_EQ(Marks(chooser), "001");
    EXPECT_EQ(PlayerPrefs::GetInt("CtrlType"), 2);
    // Closing comes before DeleteAll so that the wipe empties memory and not the saved profile,
    // from which the 2 is expected back.
    PlayerPrefs::Close();

    // The next run: memory starts empty, the profile is opened again.
    PlayerPrefs::DeleteAll();
    Restart();
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    // The default of -1 tells a lost value apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("CtrlType", -1), 2);
    ASSERT_TRUE(LoadPanel());
    EXPECT_EQ(ActiveLayouts(), "001");
    EXPECT_EQ(Marks(MakeChooser()), "001") << "the settings panel shows the stored choice too";
    PlayerPrefs::Close();
}

// The two components change different things: ChooseN writes the stored value and the marks but
// leaves the running panel alone, while ChangeToN switches the panel and stores nothing. They meet
// only when the stored id is passed to ChangeCtrl.
TEST_F(CarInputTest, SettingsChoiceStoresWhileLayoutButtonsOnlySwitch) {
    ASSERT_TRUE(LoadPanel());
    CarControlUI* ui = Switcher();
    CtrlChoose* chooser = MakeChooser();
    // The rows build on each other, so their order matters. After Choose3 the layouts still read
    // "100" from the earlier ChangeTo1 while the stored value is 2; only the last step brings the
    // layouts to "001".
    struct Step {
        std::function<void()> act;
        const char* layouts;
        int stored;  // -1: absent
        const char* marks;
    } steps[] = {
        {[ui] { ui->ChangeTo3(); }, "001", -1, "100"},
        {[ui] { ui->ChangeTo2(); }, "010", -1, "100"},
        {[chooser] { chooser->Choose2(); }, "010", 1, "010"},
        {[ui] { ui->ChangeTo1(); }, "100", 1, "010"},
        {[chooser] { chooser->Choose1(); }, "100", 0, "100"},
        {[chooser] { chooser->Choose3(); }, "100", 2, "001"},
        // The HUD re-applies the stored choice after the pause.
        {[ui] { ui->ChangeCtrl(CarControlUI::StoredCtrlType()); }, "001", 2, "001"},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        s.act();
        EXPECT_EQ(ActiveLayouts(), s.layouts);
        EXPECT_EQ(PlayerPrefs::GetInt("CtrlType", -1), s.stored);
        EXPECT_EQ(Marks(chooser), s.marks);
    }
}

TEST_F(CarInputTest, SwitcherCopesWithBadIdsAndMissingLayouts) {
    ASSERT_TRUE(LoadPanel());
    CarControlUI* ui = Switcher();
    // The running switcher clamps as the loading panel does: 5 becomes 2 and -3 becomes 0, each
    // with one log line.
    struct Case {
        int id;
        const char* layouts;
        bool logged;
    } cases[] = {{1, "010", false}, {5, "001", true}, {-3, "100", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        ui->ChangeCtrl(c.id);
        EXPECT_EQ(ActiveLayouts(), c.layouts);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
    // A layout that has been destroyed and an empty switcher: logged or skipped, no crash.
    DestroyImmediate(Layout(1));
    // The other two layouts are still switched off although the requested one is gone, so no
    // layout is left active.
    ui->ChangeCtrl(1);
    EXPECT_FALSE(Layout(0)->activeSelf());
    EXPECT_FALSE(Layout(2)->activeSelf());
    // With no layouts at all even id 0 has nothing to select, which must give one log line.
    auto* empty = GameObject::Create("Empty")->AddComponent<CarControlUI>();
    log.Clear();
    empty->ChangeCtrl(0);
    EXPECT_EQ(log.Lines().size(), 1u);
}
