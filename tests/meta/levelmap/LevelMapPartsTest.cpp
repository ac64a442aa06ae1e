// The level map's parts on small hand-made objects: the paged grid, the button states, the drag
// pager with its flicks and bounds, the page buttons and dots, and the record keys.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/levelmap/LevelIcon.h"
#include "meta/levelmap/LevelListMaker.h"
#include "meta/levelmap/LevelSelect.h"
#include "meta/levelmap/PagePoint1.h"
#include "meta/levelmap/PageTurner.h"
#include "meta/levelmap/SelectType1.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;

// Each test drives one or two parts of the map on objects built by hand. Maker and Pager return a
// fresh component on its own panel, so table cases that call them do not inherit a page or
// position from the case before. Layout is read right after the call that makes it, while
// destroyed templates, the glide and the dots need Frames or Seconds to pass first. The expected
// numbers rest on pages 1280 units apart, ten tiles to a page in rows of five, and five pages in
// the pager.
class LevelMapPartsTest : public modestest::ModesTest {
protected:
    // A maker with the default grid over a tile template and a page background under one panel.
    LevelListMaker* Maker(bool withBackground = true) {
        RectTransform* panel = RectTransform::Create("Pages");
        RectTransform* tile = RectTransform::Create("Tile", panel);
        LevelListMaker* m = panel->gameObject()->AddComponent<LevelListMaker>();
        m->copyLevel = tile->gameObject();
        if (withBackground) m->pagebg = RectTransform::Create("PageBg", panel)->gameObject();
        return m;
    }
    // Looks at direct children only. rfind with start 0 can match only at the front of the name,
    // so "Tile" counts the template and also "Tile_0", "Tile_1" and so on.
    static int ChildrenNamed(Transform* parent, const std::string& prefix) {
        int n = 0;
        for (Transform* c : parent->children())
            if (c->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    SelectType1* Pager(bool fixLimit = false) {
        RectTransform* panel = RectTransform::Create("Panel");
        GameObject* go = GameObject::Create("Pager");
        // The object is inactive while the component is added, so the panel and the limit flag are
        // already in place when it becomes active.
        go->SetActive(false);
        SelectType1* s = go->AddComponent<SelectType1>();
        s->rectTransfrom = panel;
        s->fixLimit = fixLimit;
        go->SetActive(true);
        // Set after activation so that these values are the ones in force. With both scales at 1 a
        // drag moves the panel by exactly its delta, which the expected positions below rely on.
        s->screenScale = 1;
        s->moveScale = 1;
        return s;
    }
};

TEST_F(LevelMapPartsTest, TheGridMakesItsTilesAndPageBackgrounds) {
    struct Case {
        int records, tiles, backgrounds;
    };
    // Thirty records fill three pages and the 31st opens a fourth. Counts of 0 and -5 still give
    // one tile, and a single tile gets no background.
    for (const Case& c : {Case{40, 40, 4}, Case{31, 31, 4}, Case{30, 30, 3}, Case{1, 1, 0}, Case{0, 1, 0}, Case{-5, 1, 0}}) {
        SCOPED_TRACE(c.records);
        LevelListMaker* m = Maker();
        Transform* panel = m->transform();
        EXPECT_EQ(static_cast<int>(m->MakeList(c.records).size()), c.tiles);
        Frames(1);  // the templates go at the end of the frame
        EXPECT_EQ(ChildrenNamed(panel, "Tile_"), c.tiles);
        EXPECT_EQ(ChildrenNamed(panel, "PageBg_"), c.backgrounds);
        // The prefix "Tile" matches copies and template alike, so taking away the copies leaves
        // the template: 41 - 40 = 1 would mean that it survived.
        EXPECT_EQ(ChildrenNamed(panel, "Tile") - c.tiles, 0) << "the tile template was not destroyed";
        if (c.backgrounds > 0) {
            // The background with the highest number is expected as the first child, ahead of the
            // tiles in child order. For 40 records that is PageBg_3.
            EXPECT_EQ(panel->GetChild(0)->gameObject()->name(), "PageBg_" + std::to_string(c.backgrounds - 1))
                << "the page backgrounds are not behind the tiles";
            auto* last = static_cast<RectTransform*>(panel->Find("PageBg_" + std::to_string(c.backgrounds - 1)));
            // Background n lies n page widths to the right, so PageBg_3 is at x = 3 * 1280 = 3840.
            EXPECT_EQ(last->anchoredPosition(), Vector2(1280.0f * (c.backgrounds - 1), 0));
        }
        DestroyImmediate(panel->gameObject());
    }
    // A page background is optional: with pagebg left unset the tiles must still be made.
    LevelListMaker* bare = Maker(false);
    EXPECT_EQ(bare->MakeList(12).size(), 12u);
    Frames(1);
    EXPECT_EQ(ChildrenNamed(bare->transform(), "Tile_"), 12);
}

TEST_F(LevelMapPartsTest, TilesSitOnTheirPageRowAndColumn) {
    LevelListMaker* m = Maker();
    m->tileXDistance = 10;
    m->tileYDistance = 10;
    m->positionOffset = Vector2(-300, 40);
    auto& list = m->MakeList(40);
    auto at = [&](int i) { return static_cast<RectTransform*>(list[i]->transform())->anchoredPosition(); };
    // Index 0 sits on the offset itself. Index 4 is the fifth column, 4 * 10 further right, and
    // index 5 wraps to the first column of the next row, where y grows from 40 to 50.
    EXPECT_EQ(at(0), Vector2(-300, 40));
    EXPECT_EQ(at(4), Vector2(-300 + 40, 40));
    EXPECT_EQ(at(5), Vector2(-300, 50));
    // Index 10 repeats the row and column of index 0 one page further on, at x = -300 + 1280 =
    // 980.
    EXPECT_EQ(at(10), Vector2(-300 + 1280, 40));
    EXPECT_EQ(at(12), Vector2(-300 + 1280 + 20, 40));  // button 13: page 1, row 0, column 2
    EXPECT_EQ(m->GetPageCountPer(), 10);
    // The argument is a level number counted from 1, not a list index: level 10 is the last on
    // page 0 and level 11 the first on page 1.
    EXPECT_EQ(m->GetLevelPage(10), 0);
    EXPECT_EQ(m->GetLevelPage(11), 1);
    m->SavePositions();
    ASSERT_EQ(m->LevelPosition.size(), 40u);
    EXPECT_EQ(m->LevelPosition[12], Vector3(-300 + 1280 + 20, 40, 0));

    LevelListMaker* y = Maker();
    y->useYDir = true;
    // With useYDir the pages follow each other along y, so page 1 adds 1280 to y and nothing to x.
    // This maker keeps its default spacing and offset, which put column 2 at x = 20.
    EXPECT_EQ(static_cast<RectTransform*>(y->MakeList(13)[12]->transform())->anchoredPosition(), Vector2(20, 1280));
}

TEST_F(LevelMapPartsTest, AButtonShowsItsLockAndExactlyOneStarImage) {
    GameObject* go = GameObject::Create("Icon");
    LevelIcon* icon = go->AddComponent<LevelIcon>();
    GameObject* lock = GameObject::Create("Lock");
    GameObject* stars = GameObject::Create("Stars");
    icon->lockimage = lock;
    icon->starImage = stars;
    icon->levelText = GameObject::Create("Text")->AddComponent<Text>();
    for (int n = 0; n < 3; ++n) icon->Stars.emplace_back(GameObject::Create("Star")->AddComponent<Image>());
    icon->level = 7;
    struct Case {
        int stars, shown;  // the index of the one image shown, -1 for none
    };
    // A count n shows image n - 1. Zero and negative counts show none, and counts above the number
    // of images show the last one, so 5 gives index 2.
    for (const Case& c : {Case{0, -1}, Case{-2, -1}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.stars);
        icon->starCount = c.stars;
        icon->SetUnLock();
        // The same icon goes through all the cases, so this also checks that the image of the
        // previous case is switched off again.
        for (int n = 0; n < 3; ++n) EXPECT_EQ(icon->Stars[n]->enabled(), n == c.shown) << n;
        EXPECT_FALSE(icon->islock);
        EXPECT_FALSE(lock->activeSelf());
        EXPECT_EQ(stars->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_EQ(icon->levelText->text(), "7");
    }
    // The icon comes here straight from the unlocked state with stars showing, so SetLock has to
    // undo that look. The stars are hidden by a zero scale, not checked through their active flag.
    icon->SetLock();
    EXPECT_TRUE(icon->islock);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(stars->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(icon->levelText->enabled());
}

TEST_F(LevelMapPartsTest, ADragFindsThePageUnderThePanelAndAFlickStepsOne) {
    // Page under the panel: from the position before the drag event (a half goes to the even page).
    struct Under {
        float offsetPages;
        int page;
    };
    // The page is -x / 1280 rounded to the nearest whole number and kept within 0 to 4. Thus 0.5
    // gives 0 but 1.5 gives 2, 2.49 gives 2, and 9 pages along gives 4.
    for (const Under& c : {Under{-0.5f, 0}, Under{-0.51f, 1}, Under{-1.5f, 2}, Under{-2.49f, 2}, Under{0.4f, 0}, Under{-9, 4}}) {
        SCOPED_TRACE(c.offsetPages);
        SelectType1* s = Pager();
        s->rectTransfrom->set_anchoredPosition(Vector2(1280 * c.offsetPages, 0));
        // A zero delta leaves the panel where the case put it, so only the search for the page has
        // an effect.
        s->Drag(Vector2(0, 0), true);
        EXPECT_EQ(s->nowPage, c.page);
        EXPECT_TRUE(s->draging);
    }
    // A drag that stays on its page ends in a flick by its last delta.
    struct Flick {
        int page;
        float lastDelta;
        int after;
    };
    // The last delta must be larger than 50 either way to count as a flick; exactly 50 stays. A
    // negative delta pulls the panel left and leads to the next page. Pages 0 and 4 have nowhere
    // further to go.
    for (const Flick& c : {Flick{1, -60, 2}, Flick{1, 60, 0}, Flick{1, 50, 1}, Flick{1, -50, 1}, Flick{4, -60, 4}, Flick{0, 60, 0}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " delta " << c.lastDelta);
        SelectType1* s = Pager();
        s->nowPage = c.page;
        // The panel must lie on the page set in nowPage; otherwise the drag would find a different
        // page and not end as a flick.
        s->rectTransfrom->set_anchoredPosition(Vector2(-1280.0f * c.page, 0));
        PointerEventData e;
        s->OnPointerDown(e);
        s->Drag(Vector2(c.lastDelta, 0), true);
        s->EndDrag();
        EXPECT_EQ(s->nowPage, c.after);
        EXPECT_FALSE(s->draging);
    }
    // A drag across half a page keeps the page it found, whatever the last delta.
    SelectType1* s = Pager();
    PointerEventData e;
    s->OnPointerDown(e);
    // This event still sees the panel at 0 and finds page 0, then moves it to -700. The next one
    // sees 700 / 1280 = 0.55 and finds page 1. Its delta of 60 would be a flick back if the page
    // had not changed.
    s->Drag(Vector2(-700, 0), true);
    s->Drag(Vector2(60, 0), true);
    s->EndDrag();
    EXPECT_EQ(s->nowPage, 1);
    // Between drags the panel glides to its page.
    Seconds(3);
    EXPECT_NEAR(s->rectTransfrom->anchoredPosition().x, -1280, 1);
}

TEST_F(LevelMapPartsTest, WithTheLimitThePanelStaysWithinThePages) {
    // Both deltas go far beyond the panel's range. The left bound is the fifth page, -4 * 1280 =
    // -5120, and the right bound is page 0.
    for (float d : {-100000.0f, 100000.0f}) {
        SelectType1* s = Pager(true);
        s->Drag(Vector2(d, 0), true);
        const float x = s->rectTransfrom->anchoredPosition().x;
        EXPECT_GE(x, -5120);
        EXPECT_LE(x, 0);
        EXPECT_EQ(x, d < 0 ? -5120 : 0);
    }
    SelectType1* free = Pager(false);
    free->Drag(Vector2(-10000, 0), true);
    EXPECT_EQ(free->rectTransfrom->anchoredPosition().x, -10000);
}

TEST_F(LevelMapPartsTest, TheArrowsHideAtTheEndsAndTheDotsFollowThePage) {
    SelectType1* pager = Pager();
    GameObject* go = GameObject::Create("Turner");
    PageTurner* turner = go->AddComponent<PageTurner>();
    turner->pages = pager;
    turner->LeftButton = GameObject::Create("Left")->AddComponent<Button>();
    turner->RightButton = GameObject::Create("Right")->AddComponent<Button>();
    RectTransform* dotsRoot = RectTransform::Create("Dots");
    PagePoint1* dots = dotsRoot->gameObject()->AddComponent<PagePoint1>();
    dots->selector = pager;
    // Two empty sprites are enough, because the check is which sprite a dot holds, not what it
    // looks like.
    dots->choosePoint = std::make_shared<Sprite>();
    dots->noChoosePoint = std::make_shared<Sprite>();
    dots->xDistance = 30;
    Frames(1);
    EXPECT_TRUE(dots->points.empty()) << "the dots come 0.1 s after start";
    Seconds(0.2);
    ASSERT_EQ(dots->points.size(), 5u);
    EXPECT_EQ(dots->points[3]->gameObject()->name(), "point3");
    // Dot n stands at n * xDistance, so dot 3 is at 3 * 30 = 90.
    EXPECT_EQ(static_cast<RectTransform*>(dots->points[3]->transform())->anchoredPosition(), Vector2(90, 0));
    struct Step {
        bool right;
        int page;
        bool leftShown, rightShown;
    };
    // Each row holds the step taken and the state after it. The sixth row steps right on the last
    // page, where the arrow is already hidden, and the page must stay 4.
    const Step steps[] = {{false, 0, false, true}, {true, 1, true, true}, {true, 2, true, true}, {true, 3, true, true},
                          {true, 4, true, false},  {true, 4, true, false}, {false, 3, true, true}};
    bool first = true;
    for (const Step& st : steps) {
        if (!first) (st.right ? turner->RightButton : turner->LeftButton)->onClick().Invoke();
        if (first) turner->OnLeft();  // on page 0 the left step does nothing
        first = false;
        // The arrows and dots are read after a frame, so they have had a chance to follow the new
        // page.
        Frames(1);
        SCOPED_TRACE(st.page);
        EXPECT_EQ(pager->nowPage, st.page);
        EXPECT_EQ(turner->LeftButton->gameObject()->activeSelf(), st.leftShown);
        EXPECT_EQ(turner->RightButton->gameObject()->activeSelf(), st.rightShown);
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(dots->points[n]->sprite(), n == st.page ? dots->choosePoint : dots->noChoosePoint) << n;
    }
}

TEST_F(LevelMapPartsTest, OnlyLevelAndADecimalNumberNameALevel) {
    struct Case {
        const char* key;
        std::optional<int> level;
    };
    // The prefix is case-sensitive and must be followed by digits alone, at least one of them. A
    // sign or trailing letter spoils the key, and 99999999999 is refused because it does not fit
    // in a 32-bit int.
    for (const Case& c : {Case{"level1", 1}, Case{"level40", 40}, Case{"level", std::nullopt}, Case{"Level3", std::nullopt},
                          Case{"level3a", std::nullopt}, Case{"level-2", std::nullopt}, Case{"levelx", std::nullopt},
                          Case{"lvl3", std::nullopt}, Case{"level99999999999", std::nullopt}}) {
        EXPECT_EQ(LevelSelect::LevelOfKey(c.key), c.level) << c.key;
    }
}
