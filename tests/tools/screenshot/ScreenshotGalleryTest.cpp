// The gallery made from the real template: re-sync with the folder, paging with and without loop,
// the index bound, drags, the load window and clearing.
#include <fmt/format.h>
#include <fstream>

#include "engine/ui/Button.h"
#include "tests/tools/screenshot/ScreenshotFixture.h"
#include "tools/screenshot/MobileScreenshotElement.h"

using namespace engine;
using namespace MobileScreenshot;
namespace fs = std::filesystem;

namespace {

// Two padded digits complete a 14-digit time stamp, so a higher i is a newer picture: ShotName(5)
// is 20260101120005.jpg. Keep i below 100, or the name gets a digit too many.
std::string ShotName(int i) { return fmt::format("202601011200{0:02}.jpg", i); }

}  // namespace

class ScreenshotGalleryTest : public ScreenshotTest {
protected:
    // The order matters: the files exist before the gallery first reads the folder, and loop is
    // set before Show lays out the pages. The ASSERTs leave only this helper, not the test that
    // called it.
    void Open(int pictures, bool loop = true) {
        for (int i = 0; i < pictures; ++i) WriteShot(ShotName(i));
        manager = MakeManager();
        ASSERT_NE(manager, nullptr);
        view = manager->scrollViewCanvas.get();
        ASSERT_NE(view, nullptr);
        view->loop = loop;
        manager->Show(0);
        Frames(1);
    }
    // The extra 0.1 s carries the clock past the end of the page move, so the strip is at rest
    // afterwards.
    void Settle() { RunFor(view->pageMoveDuration + 0.1); }
    MobileScreenshotManager* manager = nullptr;
    MobileScreenshotScrollView* view = nullptr;
};

// Data indexes run on past the ends of the list and are wrapped only when a record is looked up.
// One step back from 0 gives index -1, which wraps to 11 of 12, and with the newest picture first
// that is ShotName(0).
TEST_F(ScreenshotGalleryTest, TwelvePicturesLoopPastEitherEnd) {
    Open(12);
    EXPECT_EQ(PageText(view), "01 / 12");
    EXPECT_EQ(view->currentData()->shotFileName(), ShotName(11)) << "newest first";
    view->PageStep(-1);
    // The text already names the target page while the strip is still moving, so it is checked
    // before Settle and the current index after it.
    EXPECT_EQ(PageText(view), "12 / 12");
    Settle();
    EXPECT_EQ(view->CurrentDataIndex(), -1);
    EXPECT_EQ(view->currentData()->shotFileName(), ShotName(0));
    EXPECT_EQ(view->currentElement()->data, view->currentData()) << "the page's element shows its record";
    view->PageStep(1);
    EXPECT_EQ(PageText(view), "01 / 12");
    EXPECT_TRUE(view->leftButton->interactable());
    EXPECT_TRUE(view->rightButton->interactable());
}

// Both buttons stay visible without loop; only the one that would lead past the end stops
// reacting, the left at index 0 and the right at index 11.
TEST_F(ScreenshotGalleryTest, WithoutLoopTheEndButtonsAreNotInteractable) {
    Open(12, false);
    view->ShowPageElement(0, true);
    EXPECT_FALSE(view->leftButton->interactable());
    EXPECT_TRUE(view->rightButton->interactable());
    view->ShowPageElement(11, true);
    EXPECT_TRUE(view->leftButton->interactable());
    EXPECT_FALSE(view->rightButton->interactable());
    EXPECT_EQ(PageText(view), "12 / 12");
}

// The page number is padded to the width of the total, hence "1 / 2" here but "01 / 12" with
// twelve pictures. The buttons need at least two pictures, and the tip needs none at all.
TEST_F(ScreenshotGalleryTest, PageButtonsAndTextFollowTheNumberOfPictures) {
    struct Case {
        int pictures;
        const char* text;
        bool buttons, emptyTip;
    };
    const Case cases[] = {{0, "0 / 0", false, true}, {1, "1 / 1", false, false}, {2, "1 / 2", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        // Each case starts from an empty pictures folder. Its screenshot folder is deleted too, so
        // the remembered path is dropped and worked out again.
        for (auto& e : fs::directory_iterator(pictures_.path())) fs::remove_all(e.path());
        MobileScreenshotManager::ResetScreenshotFolder();
        Open(c.pictures);
        EXPECT_EQ(PageText(view), c.text);
        EXPECT_EQ(view->leftButton->gameObject()->activeSelf(), c.buttons);
        EXPECT_EQ(view->rightButton->gameObject()->activeSelf(), c.buttons);
        EXPECT_EQ(view->emptyListTip->activeSelf(), c.emptyTip);
        manager->Hide();
        // Each case builds its own manager, so the old one goes first, with a frame to finish its
        // destruction before the next is made.
        engine::Destroy(manager->gameObject());
        Frames(1);
    }
}

// The index may reach five cycles in either text or strip terms, here 5 * 12 = 60, before it is
// brought back. Step 61 passes that bound, so 60 is subtracted from the index and the strip moves
// by the same 60 pages, which leaves the same picture in view.
TEST_F(ScreenshotGalleryTest, IndexBeyondFiveCyclesShiftsTheStripBackByWholeCycles) {
    Open(12);
    const float d = view->pageDistance();
    // The second argument makes the step immediate, so sixty steps need no frames between them.
    for (int i = 0; i < 60; ++i) view->PageStep(1, true);
    EXPECT_EQ(view->TargetDataIndex(), 60);
    const auto shownAt60 = view->currentData();
    view->PageStep(1, true);
    EXPECT_EQ(view->TargetDataIndex(), 1) << "61 became 1";
    EXPECT_FLOAT_EQ(view->PagePosition(), -d);
    // Data wraps its index: 61 and 1 are the same record of twelve, just as 60 and 0 are.
    EXPECT_EQ(view->currentData(), view->Data(61));
    EXPECT_EQ(shownAt60, view->Data(0));
    EXPECT_EQ(PageText(view), "02 / 12");
}

// A release exactly between two pages goes to the one nearer zero, from either side: -0.5 gives
// page 0 and -1.5 gives page 1, while -1.6 is already nearer to page 2. Dragging the other way,
// 0.5 returns to page 0 and 0.6 goes on to page -1.
TEST_F(ScreenshotGalleryTest, DragsSnapToTheNearerPageAndHalfWayTowardPageZero) {
    Open(3);
    const float d = view->pageDistance();
    struct Case {
        float releasedAt;  // strip position, in pages (page i sits at -i)
        int page;
    };
    const Case cases[] = {{-0.3f, 0}, {-0.5f, 0}, {-0.7f, 1}, {-1.5f, 1}, {-1.6f, 2}, {0.5f, 0}, {0.6f, -1}};
    for (const Case& c : cases) {
        view->OnBeginDrag();
        // The position is absolute, so where the previous case came to rest does not affect this
        // one.
        view->set_PagePosition(c.releasedAt * d);
        Frames(1);
        view->OnEndDrag();
        EXPECT_EQ(view->TargetDataIndex(), c.page) << c.releasedAt;
        Settle();
        EXPECT_FLOAT_EQ(view->PagePosition(), -static_cast<float>(c.page) * d) << c.releasedAt;
    }
}

// Open is not used here because the two limits have to be in place before Show reads them. A limit
// of 2 cannot hold a page with both its neighbours, so it is raised to 3, and with 3 there is no
// room for further pages on the sides, so the side count drops to 0.
TEST_F(ScreenshotGalleryTest, SmallLimitKeepsOnlyTheCurrentPageAndItsNeighboursLoaded) {
    for (int i = 0; i < 6; ++i) WriteShot(ShotName(i));
    manager = MakeManager();
    view = manager->scrollViewCanvas.get();
    view->preLoadCountInSidee = 1;
    view->preLoadDataLimit = 2;
    manager->Show(0);
    Frames(1);
    EXPECT_EQ(view->preLoadCountInSidee, 0);
    EXPECT_EQ(view->preLoadDataLimit, 3);
    const auto& records = manager->dataList;
    ASSERT_EQ(records.size(), 6u);
    EXPECT_NE(records[0]->tex, nullptr);
    EXPECT_NE(records[1]->tex, nullptr) << "one step around the ring";
    EXPECT_NE(records[5]->tex, nullptr) << "one step back around the ring";
    // With page 0 shown, the window is 5, 0 and 1 around the ring of six, so these three stay
    // unloaded.
    for (int i : {2, 3, 4}) EXPECT_EQ(records[static_cast<size_t>(i)]->tex, nullptr) << i;
}

// The number of files is the only sign of change that Show looks for. Swapping one file for
// another goes unnoticed, and only the third file makes the list be rebuilt.
TEST_F(ScreenshotGalleryTest, ReopeningResyncsOnlyWhenTheNumberOfFilesChanged) {
    Open(2);
    // This copy keeps the old records alive, so the later checks can tell a kept record from a new
    // one.
    auto first = manager->dataList;
    manager->Hide();
    // Same count, other files: the records stay as they were.
    fs::remove(ShotFolder() / ShotName(0));
    WriteShot(ShotName(5));
    manager->Show(0);
    EXPECT_EQ(manager->dataList, first);
    EXPECT_EQ(manager->dataList[0]->tex, first[0]->tex) << "loaded pictures are reused";
    manager->Hide();
    // One more file: the list follows the folder, kept records keep their pictures.
    WriteShot(ShotName(9));
    manager->Show(0);
    ASSERT_EQ(manager->dataList.size(), 3u);
    EXPECT_EQ(manager->dataList[0]->shotFileName(), ShotName(9));
    EXPECT_EQ(manager->dataList[1]->shotFileName(), ShotName(5));
    EXPECT_EQ(manager->dataList[2]->shotFileName(), ShotName(1));
    // The old list was ShotName(1), ShotName(0); the first of them is kept and has moved from
    // position 0 to 2.
    EXPECT_EQ(manager->dataList[2], first[0]);
    EXPECT_EQ(PageText(view), "1 / 3");
}

TEST_F(ScreenshotGalleryTest, ClearingEmptiesTheShownGalleryAndTheBadge) {
    Open(3);
    // Showing the gallery clears the count, so it is raised after Open to give the clearing
    // something to reset.
    MobileScreenshotBrowerButton::FreshElementCount(4);
    std::ofstream(ShotFolder() / "keep.txt") << "not ours";
    manager->ClearAllScreenshots();
    EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
    EXPECT_TRUE(fs::exists(ShotFolder() / "keep.txt")) << "only screenshots are cleared";
    EXPECT_TRUE(manager->dataList.empty());
    EXPECT_EQ(PageText(view), "0 / 0");
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 0);
    // The view goes through two more frames with no records, so its per-frame work has to cope
    // with an empty list.
    Frames(2);
}

// Files are listed by name without looking at their content, so a broken one still gets a record
// and a page. Decoding fails only when the page loads it.
TEST_F(ScreenshotGalleryTest, UndecodablePictureShowsTheEmptyColour) {
    std::filesystem::create_directories(ShotFolder());
    std::ofstream(ShotFolder() / ShotName(1)) << "broken";
    // Adds no pictures, which leaves the broken file as the only record.
    Open(0);
    ASSERT_EQ(manager->dataList.size(), 1u);
    Frames(2);
    MobileScreenshotElement* element = view->currentElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->image->sprite(), nullptr);
    EXPECT_EQ(element->image->color(), element->emptyColor);
    EXPECT_EQ(view->loadingFlag->localScale(), Vector3(1, 1, 1)) << "the loading mark turns for it";
    EXPECT_GE(log.CountContaining("Screenshot does not decode: "), 1);
}

// The count serves as a zero-based page index: 2 opens the third page. It has to be read before
// Show, which sets it to 0.
TEST_F(ScreenshotGalleryTest, GalleryButtonWithIndexOpensAtThePageOfTheCount) {
    Open(3);
    manager->Hide();
    MobileScreenshotBrowerButton::FreshElementCount(2);
    MobileScreenshotBrowerButton::Instance()->ShowScreenshotBrowserWithIndex();
    EXPECT_EQ(PageText(view), "3 / 3") << "page 2, read before the opening cleared the count";
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0);
    manager->Hide();
    // Without the index the gallery opens at page 0, whatever page was shown last.
    MobileScreenshotBrowerButton::Instance()->ShowScreenshotBrowser();
    EXPECT_EQ(PageText(view), "1 / 3");
}
