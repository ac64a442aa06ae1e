// The preview pop-up's timeline on the virtual unscaled clock, the badge's animations and count,
// and the flight that belongs to one showing only.
#include <cmath>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/tools/screenshot/ScreenshotFixture.h"
#include "tools/screenshot/MobileScreenshotElement.h"

using namespace engine;
using namespace MobileScreenshot;
namespace fs = std::filesystem;

class ScreenshotPreviewTest : public ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        manager = MakeManager();
        ASSERT_NE(manager, nullptr);
        preview = manager->screenshotAutoShow.get();
        badge = MobileScreenshotBrowerButton::Instance();
        ASSERT_NE(badge, nullptr);
    }
    // The callback writes to a local by reference, so it has to run within this one frame. If it
    // did not, the record returned would be empty.
    ScreenshotRecord Capture() {
        ScreenshotRecord got;
        manager->GetScreenshot(nullptr, [&](const ScreenshotRecord& r) { got = r; });
        Frames(1);
        return got;
    }
    // The first button stands for the whole group.
    bool ButtonsShown() const { return preview->buttons[0]->activeSelf(); }
    float Alpha() const { return preview->canvasGroup->alpha(); }
    // Runs frames of `dt` seconds each until `seconds` have passed.
    void RunAt(double dt, double seconds) {
        static_cast<VirtualClock&>(Time::clock()).set_step(dt);
        // Rounded rather than cut off, because a quotient such as 0.6 / 0.05 can come out just
        // under 12 and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        Frames(frames);
        // Back to the usual step, on which later RunFor and Frames calls rely.
        static_cast<VirtualClock&>(Time::clock()).set_step(1.0 / 60);
    }

    MobileScreenshotManager* manager = nullptr;
    MobileScreenshotAutoShow* preview = nullptr;
    MobileScreenshotBrowerButton* badge = nullptr;
};

// The animation depends on the badge's state: from scale 0 it grows to 1, while a badge already in
// view swells to 1.2 and returns. The badge is hidden by its scale, not by switching it off.
TEST_F(ScreenshotPreviewTest, BadgeGrowsInWhenHiddenAndPulsesWhenShown) {
    Transform* dot = badge->dotFlag.get();
    EXPECT_EQ(dot->localScale(), Vector3(0, 0, 0)) << "no new pictures: no badge";
    MobileScreenshotBrowerButton::AddElementCount(1);
    RunFor(0.1);
    EXPECT_GT(dot->localScale().x, 0.1f);
    RunFor(0.5);
    EXPECT_NEAR(dot->localScale().x, 1, 1e-4) << "grown in";
    EXPECT_EQ(badge->targetElementCountText->text(), "1");
    float peak = 0;
    MobileScreenshotBrowerButton::AddElementCount(1);
    // The peak lies between two resting values, so it has to be caught frame by frame; the
    // tolerance of 0.02 covers a top that falls between two frames.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, dot->localScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.02f) << "a pulse to 1.2";
    EXPECT_NEAR(dot->localScale().x, 1, 1e-4) << "and back";
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 2);
    // This call sets the count, while AddElementCount adds to it. -3 is held at 0, and a count of
    // 0 shrinks the badge away.
    MobileScreenshotBrowerButton::FreshElementCount(-3);
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0) << "never below 0";
    RunFor(0.3);
    EXPECT_NEAR(dot->localScale().x, 0, 1e-4);
}

// Saving hides the buttons at once, but the count, the lock and the layout change only when the
// flight ends, which is between 1.2 and 1.5 s after the call.
TEST_F(ScreenshotPreviewTest, SaveFlightCountsThePictureAndOpeningTheGalleryClearsIt) {
    ScreenshotRecord shot = Capture();
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(shot));
    preview->SaveCurrentScreenshot();
    EXPECT_FALSE(ButtonsShown());
    RunFor(1.2);
    EXPECT_EQ(MobileScreenshotBrowerButton::elementCount, 0) << "counted at the flight's end";
    RunFor(0.3);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 1);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(manager->inProcess);
    EXPECT_TRUE(ButtonsShown()) << "the layout comes back";
    // The flight scales this root, so it has to get its first scale back or the next preview would
    // start out shrunken.
    EXPECT_EQ(preview->animationRoot->localScale(), preview->initLocalScale);
    EXPECT_EQ(log.Count("EndShowAnimation"), 1);
    EXPECT_TRUE(fs::exists(shot->path));
    manager->Show(0);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 0);
}

// The file goes at once, while the preview stays for its closing animation and releases the lock
// at its end. The badge keeps its 2 because a discarded picture is not counted.
TEST_F(ScreenshotPreviewTest, DiscardDeletesTheFileAndLeavesTheBadge) {
    MobileScreenshotBrowerButton::FreshElementCount(2);
    ScreenshotRecord shot = Capture();
    preview->DiscardCurrentScreenshot();
    EXPECT_FALSE(fs::exists(shot->path));
    RunFor(1.1);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(manager->inProcess);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 2);

    // A discard whose file is already gone is logged and changes nothing else.
    shot = Capture();
    fs::remove(shot->path);
    preview->DiscardCurrentScreenshot();
    // Exactly one entry also shows that the first discard, whose file was there, logged no error.
    EXPECT_EQ(log.CountContaining("Discard Screenshot Error : "), 1);
    RunFor(1.1);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 2);
    EXPECT_FALSE(manager->inProcess);
}

// Two things start together at 4 s: a fade of 0.5 s, which closes the preview and releases the
// lock, and a longer flight, which counts the picture when it ends. The checks fall at about 3.9,
// 4.1, 4.55 and 5.55 s.
TEST_F(ScreenshotPreviewTest, AutoHideShowsFourSecondsThenFliesAndFades) {
    preview->autoHide = true;
    Capture();
    EXPECT_FALSE(ButtonsShown()) << "no buttons with autoHide";
    RunAt(1.0 / 60, 3.9);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(preview->animating());
    RunAt(1.0 / 60, 0.2);
    EXPECT_TRUE(preview->animating()) << "the flight began at 4 s";
    EXPECT_LT(Alpha(), 1);
    RunAt(1.0 / 60, 0.45);
    EXPECT_FALSE(preview->gameObject()->activeSelf()) << "the fade took 0.5 s and closed it";
    EXPECT_FALSE(manager->inProcess) << "the fade released the lock";
    RunAt(1.0 / 60, 1.0);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 1) << "the flight's end counts it";

    // At 20 frames a second the fade steps 0.02 s per frame: 25 frames, 1.25 s.
    Capture();
    RunAt(0.05, 4.0);
    // 12 frames of 0.02 s make 0.24 s of the 0.5 s fade, so about half the opacity is left. The
    // next 15 frames bring the total to 27, past the 25 it needs.
    RunAt(0.05, 0.6);
    EXPECT_TRUE(preview->gameObject()->activeSelf()) << "still fading after 0.5 s";
    EXPECT_GT(Alpha(), 0);
    RunAt(0.05, 0.75);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
}

// After the fade the lock is free although the flight still runs, so a second capture can start in
// that gap. It must settle the first picture's count straight away, and the old flight's end must
// then leave the new preview and its lock alone.
TEST_F(ScreenshotPreviewTest, NewCaptureDuringAnEarlierFlightKeepsItsPreview) {
    preview->autoHide = true;
    Capture();
    RunAt(1.0 / 60, 4.6);  // faded out and released; the flight still runs
    ASSERT_FALSE(manager->inProcess);
    ASSERT_TRUE(preview->animating());
    ScreenshotRecord second = Capture();
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(second));
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 1) << "the earlier picture is counted";
    // Long enough for the first flight to have reached its end, had it still been running.
    RunAt(1.0 / 60, 1.0);
    EXPECT_TRUE(preview->gameObject()->activeSelf()) << "the old flight does not close the new preview";
    EXPECT_TRUE(manager->inProcess);
    EXPECT_EQ(preview->showElement->data, second);
}

// The capture sets the time scale to 0 and it stays there through the delay, so a wait on scaled
// time would never finish. The checks at about 0.9 and 1.1 s lie on either side of the 1 s delay.
TEST_F(ScreenshotPreviewTest, DelayedShowWaitsOnRealTimeWhileTimeStandsStill) {
    preview->delayShow = 1;
    Capture();
    EXPECT_EQ(TimeManager::scale(), 0);
    RunFor(0.9);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_EQ(TimeManager::scale(), 0);
    RunFor(0.2);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
}

// Normally the closing preview gives back the lock and the time scale. With none shown, the
// capture has to do both itself, or the game would stay frozen and refuse the next screenshot.
TEST_F(ScreenshotPreviewTest, SwitchedOffPreviewReleasesTheLockAtOnce) {
    preview->enableAutoShow = false;
    ScreenshotRecord shot = Capture();
    EXPECT_FALSE(ScreenshotData::IsNullOrEmpty(shot));
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(manager->inProcess);
    EXPECT_EQ(TimeManager::scale(), 1);
    EXPECT_FALSE(preview->ShowWithCheck(std::make_shared<ScreenshotData>()));
}
