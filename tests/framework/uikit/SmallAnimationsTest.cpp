// The colour cycle, the rotating tip text, the image groups and the toggle indicator.
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/uikit/ChangeImage.h"
#include "framework/uikit/ChangeText.h"
#include "framework/uikit/ColorImageAnimation.h"
#include "framework/uikit/ONOFF.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;

// Stands in for a show/hide tween: counts the calls by name.
class UikitShowHideProbe : public MonoBehaviour {
    PR_TYPE(UikitShowHideProbe, MonoBehaviour)
public:
    int shows = 0, hides = 0;
    void Show() { ++shows; }
    void Hide() { ++hides; }
};
// Registers Show and Hide by name; without these entries a call by name would not find them.
PR_REGISTER(UikitShowHideProbe) {
    type.Method("Show", &UikitShowHideProbe::Show);
    type.Method("Hide", &UikitShowHideProbe::Hide);
}

class SmallAnimationsTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        // The group table is static and outlives a test. It is emptied before and after each one,
        // or members of an earlier test could turn up in a group of the same name.
        ChangeImage::allChangeImage.clear();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The base goes first, so whatever its teardown still does to the table is wiped by the
        // clear.
        UikitTest::TearDown();
        ChangeImage::allChangeImage.clear();
    }
    Canvas* canvas = nullptr;
};

// ---- Colour cycle ----

TEST_F(SmallAnimationsTest, ColourCycleShowsEachColourForItsIntervalOnRealTime) {
    // With game time frozen, only real time can move the cycle on.
    Freeze();
    // Created inactive, so that the graphic and the colours are in place before the component
    // wakes up.
    GameObject* go = MakeInactive("Cycle", canvas->transform());
    auto* image = go->AddComponent<Image>();
    auto* cycle = go->AddComponent<ColorImageAnimation>();
    cycle->item = image;
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    cycle->colors = {red, green, blue};
    go->SetActive(true);
    Frames(1);
    // The first frame takes the index from its initial -1 to 0.
    EXPECT_EQ(cycle->nowColorIndex, 0);
    EXPECT_TRUE(image->color().Equals(red));
    struct Step {
        int frames;
        int index;
    };
    // 8 frames are 1 s.
    for (Step s : {Step{7, 0}, Step{1, 1}, Step{8, 2}, Step{8, 0}, Step{8, 1}}) {
        Frames(s.frames);
        // After 7 frames the first colour is still up and the eighth changes it; the fourth step
        // wraps from 2 back to 0.
        EXPECT_EQ(cycle->nowColorIndex, s.index);
    }
    EXPECT_TRUE(image->color().Equals(green));
}

TEST_F(SmallAnimationsTest, ColourCycleWithoutColoursOrGraphicOrWithABadIndexIsSafe) {
    GameObject* go = MakeInactive("Cycle", canvas->transform());
    auto* image = go->AddComponent<Image>();
    auto* empty = go->AddComponent<ColorImageAnimation>();
    empty->item = image;
    auto* noGraphic = go->AddComponent<ColorImageAnimation>();
    noGraphic->colors = {Color(1, 0, 0, 1)};
    auto* badIndex = go->AddComponent<ColorImageAnimation>();
    badIndex->item = image;
    badIndex->colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    // Lower than the initial -1: used as an index it would read outside the list.
    badIndex->nowColorIndex = -7;
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(empty->nowColorIndex, -1);
    EXPECT_EQ(noGraphic->nowColorIndex, -1);
    // Which colour comes up is left open; the index only has to be 0 or 1.
    EXPECT_GE(badIndex->nowColorIndex, 0);
    EXPECT_LT(badIndex->nowColorIndex, 2);
}

// ---- Rotating tip text ----

TEST_F(SmallAnimationsTest, TipTextRotatesOnGameTimeAndFadesEachTextIn) {
    GameObject* go = MakeInactive("Tip", canvas->transform());
    auto* text = go->AddComponent<Text>();
    auto* tips = go->AddComponent<ChangeText>();
    tips->strs = {"one", "two", "three"};
    go->SetActive(true);
    Frames(1);
    // The test does not fix the first text, so the later checks count from wherever the rotation
    // began.
    const int first = tips->nowIndex;
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    EXPECT_EQ(text->text(), tips->strs[static_cast<size_t>(first)]);
    EXPECT_LT(text->color().a, 0.5f);  // fading in
    Seconds(0.75);
    EXPECT_FLOAT_EQ(text->color().a, 1);
    Seconds(1.5);  // 2.25 s: the next one
    // The remainder covers a start on the last text, which is followed by index 0.
    EXPECT_EQ(tips->nowIndex, (first + 1) % 3);
    EXPECT_EQ(text->text(), tips->strs[static_cast<size_t>((first + 1) % 3)]);

    // Ten more seconds of running time would bring further changes; with game time stopped there
    // is none.
    Freeze();
    Seconds(10);
    EXPECT_EQ(tips->nowIndex, (first + 1) % 3);
}

TEST_F(SmallAnimationsTest, TipTextWithoutTextsOrWithAStrayIndexIsSafe) {
    GameObject* go = MakeInactive("Tip", canvas->transform());
    auto* text = go->AddComponent<Text>();
    text->set_text("unchanged");
    auto* tips = go->AddComponent<ChangeText>();
    go->SetActive(true);
    Seconds(5);
    EXPECT_EQ(text->text(), "unchanged");
    // Without texts no timed call is left waiting.
    EXPECT_FALSE(tips->IsInvoking());

    tips->strs = {"a", "b"};
    // A stray index restarts the list at 0. The 2 is the telling case: a plain (2 + 1) % 2 would
    // give 1 and show b.
    for (int stray : {-5, 2, 99}) {
        tips->nowIndex = stray;
        tips->Change();
        EXPECT_EQ(tips->nowIndex, 0);
        EXPECT_EQ(text->text(), "a");
    }
}

// ---- Image groups ----

class ChangeImageTest : public SmallAnimationsTest {
protected:
    // Fills in the group, state and sprites while the object is inactive, because the member joins
    // its group when it becomes active. The probes are kept in order of creation, so probes[0]
    // belongs to the first member made.
    ChangeImage* MakeMember(const std::string& group, const std::string& name, bool active) {
        GameObject* go = MakeInactive(name, canvas->transform());
        auto* probe = go->AddComponent<UikitShowHideProbe>();
        auto* member = go->AddComponent<ChangeImage>();
        member->TypeName = group;
        member->ImageName = name;
        member->isActivate = active;
        member->isImageChange = true;
        member->ActivateImage = activeSprite;
        member->NoActivateImage = idleSprite;
        member->UiAnimation = probe;
        go->SetActive(true);
        probes.push_back(probe);
        return member;
    }
    // Two separate sprites, so comparing pointers tells which state is shown.
    std::shared_ptr<Sprite> activeSprite = Sprite::Create(Texture::Solid(2, 2, Color(1, 1, 1, 1)), Rect(0, 0, 2, 2));
    std::shared_ptr<Sprite> idleSprite = Sprite::Create(Texture::Solid(2, 2, Color(0, 0, 0, 1)), Rect(0, 0, 2, 2));
    std::vector<UikitShowHideProbe*> probes;
};

TEST_F(ChangeImageTest, StateActivatesTheNamedMemberAndLeavesMembersAlreadyRightAlone) {
    ChangeImage* a = MakeMember("tabs", "a", true);
    ChangeImage* b = MakeMember("tabs", "b", false);
    ChangeImage* c = MakeMember("tabs", "c", false);
    // The same image name in another group: a search by name alone would switch this one on too.
    ChangeImage* other = MakeMember("other", "b", false);
    ChangeImage::ChangeImageState("tabs", "b");
    EXPECT_FALSE(a->isActivate);
    EXPECT_TRUE(b->isActivate);
    EXPECT_FALSE(c->isActivate);
    EXPECT_FALSE(other->isActivate);
    EXPECT_EQ(a->_image->sprite(), idleSprite);
    EXPECT_EQ(b->_image->sprite(), activeSprite);
    // a: hidden once; b: shown once; c was already inactive: untouched, no replay.
    EXPECT_EQ(probes[0]->hides, 1);
    EXPECT_EQ(probes[1]->shows, 1);
    EXPECT_EQ(probes[2]->hides + probes[2]->shows, 0);
    EXPECT_EQ(probes[3]->hides + probes[3]->shows, 0);
    // The repeated request finds b already active and plays nothing.
    ChangeImage::ChangeImageState("tabs", "b");
    EXPECT_EQ(probes[1]->shows, 1);
}

TEST_F(ChangeImageTest, MissingGroupIsLoggedAndChangesNothing) {
    ChangeImage* a = MakeMember("tabs", "a", true);
    ChangeImage::ChangeImageState("nope", "a");
    EXPECT_TRUE(log.Has("不存在该类型--->nope"));
    EXPECT_TRUE(a->isActivate);
}

TEST_F(ChangeImageTest, MembersJoinWhenCreatedAndLeaveWhenDestroyed) {
    ChangeImage* a = MakeMember("tabs", "a", false);
    MakeMember("tabs", "b", false);
    // An empty group name means no group, so no entry is made for it.
    MakeMember("", "loose", false);
    EXPECT_EQ(ChangeImage::allChangeImage["tabs"].size(), 2u);
    // Asked with count, because operator[] would itself create the missing entry.
    EXPECT_EQ(ChangeImage::allChangeImage.count(""), 0u);
    Destroy(a->gameObject());
    // The frame lets the destruction happen, and with it the removal from the table.
    Frames(1);
    EXPECT_EQ(ChangeImage::allChangeImage["tabs"].size(), 1u);
    ChangeImage::ChangeImageState("tabs", "a");  // the destroyed one is not reached
}

TEST_F(ChangeImageTest, CreationAddsAnImageAndAButtonWhenMissing) {
    GameObject* go = MakeInactive("Bare", canvas->transform());
    auto* member = go->AddComponent<ChangeImage>();
    // Activation is what adds the missing parts; until then the object has neither an image nor a
    // button of its own.
    go->SetActive(true);
    EXPECT_NE(go->GetComponent<Image>(), nullptr);
    EXPECT_NE(go->GetComponent<Button>(), nullptr);
    EXPECT_EQ(member->_image.get(), go->GetComponent<Image>());
    member->SetImage(true);  // no tween: only the state changes
    EXPECT_TRUE(member->isActivate);
}

TEST_F(ChangeImageTest, TakesTheShowHideTweenOfItsObjectWhenNoneIsSet) {
    // The tween type is searched by name among the registered types, so the test builds without it
    // and is skipped where it is absent.
    const TypeInfo* tweenType = nullptr;
    for (const TypeInfo* t : TypeInfo::All())
        if (t->fullName() == "UITween") tweenType = t;
    if (!tweenType) GTEST_SKIP() << "no show/hide tween type in this build";
    GameObject* go = MakeInactive("Tab", canvas->transform());
    // Added before the object becomes active, so the member can find it when it wakes.
    Component* tween = go->AddComponent(*tweenType);
    auto* member = go->AddComponent<ChangeImage>();
    go->SetActive(true);
    EXPECT_EQ(member->UiAnimation.get(), tween);
}

// ---- Toggle indicator ----

TEST_F(SmallAnimationsTest, ToggleIndicatorShowsOnOrOffWithTheToggle) {
    RectTransform* rt = MakeRect("Switch", canvas->transform(), {0, 0}, {100, 40});
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    auto* on = MakeRect("On", rt, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    auto* off = MakeRect("Off", rt, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    auto* indicator = rt->gameObject()->AddComponent<ONOFF>();
    indicator->on = on;
    indicator->off = off;
    toggle->set_isOn(true);
    Frames(1);
    EXPECT_EQ(indicator->toggle.get(), toggle);
    // The whole objects are switched, not just their images, so activeSelf is what has to be
    // compared.
    EXPECT_TRUE(on->gameObject()->activeSelf());
    EXPECT_FALSE(off->gameObject()->activeSelf());
    toggle->set_isOn(false);
    Frames(1);
    EXPECT_FALSE(on->gameObject()->activeSelf());
    EXPECT_TRUE(off->gameObject()->activeSelf());
}
