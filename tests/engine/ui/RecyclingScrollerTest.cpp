// The recycling list: few views for many cells, the loop's nearest copy, the snap after a drag
// with its item index, and empty sources.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RecyclingScroller.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {
// N items repeated R times, 100 wide each.
class RepeatSource : public IRecyclingScrollerDelegate {
public:
    int items = 5, repeat = 3;
    RecyclingCellView* prefab = nullptr;
    int made = 0;
    int GetNumberOfCells(RecyclingScroller*) override { return items * repeat; }
    float GetCellViewSize(RecyclingScroller*, int) override { return 100; }
    RecyclingCellView* GetCellView(RecyclingScroller* s, int, int) override {
        ++made;
        return s->GetCellView(prefab);
    }
};
}  // namespace

class RecyclingScrollerTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 500 wide view in the middle of the screen: five cells at a time.
        Image* view = MakeImage("View", canvas->transform(), {0, 0}, {500, 100});
        RectTransform* content = RectTransform::Create("Content", view->transform());
        content->SetLayoutValues(Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(0, 100), Vector2(0, 0));
        content->set_pivot(Vector2(0, 0.5f));
        RectTransform* cell = RectTransform::Create("CellTemplate", canvas->transform());
        cell->gameObject()->SetActive(false);
        source.prefab = cell->gameObject()->AddComponent<RecyclingCellView>();
        list = view->gameObject()->AddComponent<RecyclingScroller>();
        list->content = content;
        list->centerNumber = 2;
        list->dataNumberMuti = 3;
        list->snapWatchOffset = 0;
        list->snapJumpToOffset = 0;
        list->snapCellCenterOffset = 0;
        list->onDragEnd.AddListener(list, [this](int i) { ends.push_back(i); });
        list->SetDataSource(&source);
        Frames(1);
    }
    RepeatSource source;
    RecyclingScroller* list = nullptr;
    std::vector<int> ends;
};

TEST_F(RecyclingScrollerTest, HoldsOnlyTheCellsInViewAndOneOnEachSide) {
    list->ReloadData();
    EXPECT_EQ(list->NumberOfCells(), 15);
    for (float p : {0.0f, 1234.5f, 2000.0f, 3333.0f}) {
        list->set_scrollPosition(p);
        const auto active = list->activeCellViews();
        // Cells of 100 in a 500 view: 5 in view, 6 when two are cut; one more on each side.
        const size_t inView = std::fmod(p, 100.0f) == 0 ? 5 : 6;
        EXPECT_LE(active.size(), inView + 2) << p;
        for (size_t i = 1; i < active.size(); ++i) EXPECT_EQ(active[i]->cellIndex, active[i - 1]->cellIndex + 1);
    }
    EXPECT_LE(list->content->childCount(), 8);  // views are reused, not made per cell
}

TEST_F(RecyclingScrollerTest, AJumpOnTheLoopTakesTheNearestCopy) {
    list->ReloadData();
    // The loop starts in the middle copy (cells 15 to 29, at 1500).
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1500);
    struct Case {
        float from;
        int dataIndex;
        float want;
    } cases[] = {
        {1500, 14, 1400},  // cell 14 of the first copy is one cell to the left
        {1500, 1, 1600},   // cell 16 of the middle copy
        {2800, 1, 1600},   // back in the middle after the loop shift: still nearest
    };
    for (const Case& c : cases) {
        list->set_scrollPosition(c.from);
        list->JumpToDataIndex(c.dataIndex);
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.want) << c.dataIndex;
    }
}

TEST_F(RecyclingScrollerTest, ALinearJumpEndsWithItsCallback) {
    list->ReloadData();
    bool done = false;
    list->JumpToDataIndex(3, 0, 0, true, RecyclingScroller::TweenType::linear, 0.2f, [&] { done = true; });
    EXPECT_FALSE(done);
    RunFor(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1800);
}

TEST_F(RecyclingScrollerTest, ASnapAfterADragReportsTheCentreItem) {
    list->ReloadData();
    // A slow drag that ends with the list near cell 14 (position 1400).
    list->set_scrollPosition(1430);
    PointerEventData data;
    list->OnBeginDrag(data);
    data.set_delta(Vector2(0.5f, 0));
    list->OnDrag(data);
    list->OnEndDrag(data);
    RunFor(0.5f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], (14 + 2) % 5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1400);
}

TEST_F(RecyclingScrollerTest, AnEmptySourceGivesAnEmptyList) {
    struct Case {
        int items, repeat;
    } cases[] = {{0, 3}, {5, 0}};
    for (const Case& c : cases) {
        source.items = c.items;
        source.repeat = c.repeat;
        list->ReloadData();
        EXPECT_EQ(list->NumberOfCells(), 0);
        EXPECT_TRUE(list->activeCellViews().empty());
        bool done = false;
        list->JumpToDataIndex(2, 0, 0, true, RecyclingScroller::TweenType::immediate, 0, [&] { done = true; });
        EXPECT_TRUE(done);
    }
    // Repetition 0 with cells still there: the snap reports nothing instead of dividing by zero.
    source.items = 5;
    source.repeat = 3;
    list->dataNumberMuti = 0;
    list->ReloadData();
    PointerEventData data;
    list->OnBeginDrag(data);
    list->OnEndDrag(data);
    RunFor(0.5f);
    EXPECT_TRUE(ends.empty());
}
