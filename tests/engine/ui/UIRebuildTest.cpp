// What the UI pass builds again between frames: a graphic's mesh only after a change of its
// rectangle, text, colour, sprite or enable state; a layout root only after something under it
// (or its own rectangle) changed. Nothing changed builds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

class UIRebuildTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // A vertical list that sizes itself: an image row and a text row.
        list = MakeRect("List", canvas->transform(), {0, 0}, {300, 100});
        auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->set_childControlHeight(true);
        group->set_childControlWidth(true);
        list->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        image = MakeImage("Row", list, {0, 0}, {100, 40});
        image->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(40);
        label = MakeRect("Label", list, {0, 0}, {100, 30})->gameObject()->AddComponent<Text>();
        label->set_text("first");
        // A graphic outside every layout.
        badge = MakeImage("Badge", canvas->transform(), {400, 0}, {50, 50});
        Frames(3);
    }
    struct Counts {
        uint64_t meshes, layouts;
    };
    static Counts Now() { return {Graphic::meshBuildCount(), LayoutRebuilder::rebuildCount()}; }
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    Image* badge = nullptr;
};

TEST_F(UIRebuildTest, QuietFramesBuildNothing) {
    const Counts before = Now();
    Frames(5);
    EXPECT_EQ(Now().meshes, before.meshes);
    EXPECT_EQ(Now().layouts, before.layouts);
    // Still drawn from what was kept.
    EXPECT_EQ(UISystem::drawnGraphicCount(), 3);
}

TEST_F(UIRebuildTest, EachKindOfChangeBuildsWhatItTouches) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether some mesh is built again (a row that only moves keeps its mesh).
        bool mesh;
        // Whether the list's layout runs again: yes, no, or either (a change of the world's
        // structure lays every root out again).
        enum { no, yes, either } layout;
    };
    auto sprite = Sprite::Create(Texture::Solid(8, 8, Color::white()), Rect(0, 0, 8, 8));
    const Case cases[] = {
        {"badge colour", [this] { badge->set_color(Color::red()); }, true, Case::no},
        {"badge rectangle", [this] { badge->rectTransform()->set_sizeDelta(Vector2(60, 50)); }, true, Case::no},
        {"badge sprite", [this, sprite] { badge->set_sprite(sprite); }, true, Case::no},
        {"badge fill", [this] {
             badge->set_type(Image::Type::Filled);
             badge->set_fillAmount(0.5f);
         }, true, Case::no},
        {"badge enable", [this] {
             badge->set_enabled(false);
             Frames(1);
             badge->set_enabled(true);
         }, true, Case::either},
        {"text", [this] { label->set_text("a longer second line"); }, true, Case::yes},
        {"text colour", [this] { label->set_color(Color::green()); }, true, Case::no},
        {"text size", [this] { label->set_fontSize(20); }, true, Case::yes},
        {"row sprite", [this, sprite] { image->set_sprite(sprite); }, true, Case::yes},
        {"row preferred height", [this] {
             image->GetComponent<LayoutElement>()->set_preferredHeight(60);
         }, true, Case::yes},
        {"list spacing", [this] {
             list->GetComponent<VerticalLayoutGroup>()->set_spacing(7);
         }, false, Case::yes},
        {"list width", [this] { list->set_sizeDelta(Vector2(320, list->sizeDelta().y)); }, true, Case::yes},
        {"row order", [this] { label->transform()->SetAsFirstSibling(); }, false, Case::yes},
        {"row hidden", [this] { image->gameObject()->SetActive(false); }, false, Case::either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(2);
        const Counts before = Now();
        c.change();
        Frames(1);
        const Counts after = Now();
        if (c.mesh) EXPECT_GT(after.meshes, before.meshes);
        else EXPECT_EQ(after.meshes, before.meshes);
        if (c.layout == Case::yes) EXPECT_GT(after.layouts, before.layouts);
        if (c.layout == Case::no) EXPECT_EQ(after.layouts, before.layouts);
        // Settled again: nothing more is built.
        Frames(2);
        const Counts settled = Now();
        Frames(2);
        EXPECT_EQ(Now().meshes, settled.meshes);
        EXPECT_EQ(Now().layouts, settled.layouts);
    }
}

TEST_F(UIRebuildTest, ALayoutChangeStillMovesTheRowsAsBefore) {
    // The list stacks its rows from the top; a taller first row pushes the label down.
    const float labelTop = ScreenRect(label->rectTransform()).yMax();
    image->GetComponent<LayoutElement>()->set_preferredHeight(80);
    Frames(1);
    EXPECT_NEAR(ScreenRect(label->rectTransform()).yMax(), labelTop - 20, 1e-3f);
    // The fitter grew the list with it.
    EXPECT_NEAR(list->rect().height, 80 + label->preferredHeight(), 1e-3f);
}

TEST_F(UIRebuildTest, AMeshEffectsChangeShowsInTheKeptMesh) {
    auto sameAsFresh = [this] {
        UIMesh fresh;
        badge->BuildMesh(fresh);
        const UIMesh& kept = badge->mesh();
        if (kept.size() != fresh.size()) return false;
        for (size_t i = 0; i < kept.size(); ++i)
            for (int k = 0; k < 4; ++k)
                if (!(kept.quads()[i].position[k] == fresh.quads()[i].position[k]) ||
                    !(kept.quads()[i].color[k] == fresh.quads()[i].color[k]))
                    return false;
        return true;
    };
    auto* outline = badge->gameObject()->AddComponent<Outline>();
    Frames(1);
    EXPECT_EQ(badge->mesh().size(), 5u);  // four copies behind the picture
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"distance", [&] { outline->set_effectDistance(Vector2(3, -3)); }},
        {"colour", [&] { outline->set_effectColor(Color::blue()); }},
        {"graphic alpha", [&] { outline->set_useGraphicAlpha(false); }},
        {"off", [&] { outline->set_enabled(false); }},
        {"on", [&] { outline->set_enabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1);
        const uint64_t before = Graphic::meshBuildCount();
        c.change();
        Frames(2);
        EXPECT_EQ(Graphic::meshBuildCount(), before + 1);
        EXPECT_TRUE(sameAsFresh());
    }
}

TEST_F(UIRebuildTest, AnInnerLayoutRootInsideAnOuterOneIsLaidOutWhenOnlyItChanged) {
    // A nested list under a plain child of the outer list: a root of its own.
    RectTransform* holder = MakeRect("Holder", list, {0, 0}, {100, 50});
    RectTransform* inner = MakeRect("Inner", holder, {0, 0}, {80, 10});
    inner->gameObject()->AddComponent<VerticalLayoutGroup>()->set_childControlHeight(true);
    inner->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* cell = MakeRect("Cell", inner, {0, 0}, {80, 10})->gameObject()->AddComponent<LayoutElement>();
    cell->set_preferredHeight(25);
    Frames(3);
    EXPECT_NEAR(inner->rect().height, 25, 1e-3f);
    cell->set_preferredHeight(45);
    Frames(1);
    EXPECT_NEAR(inner->rect().height, 45, 1e-3f);
}
