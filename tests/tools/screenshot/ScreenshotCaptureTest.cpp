// Captures through the manager made from the real template: the screen at the end of a frame and
// camera lists at once, the capture lock, the preview that holds time, and the failures that must
// leave the game running.
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/tools/screenshot/ScreenshotFixture.h"
#include "tools/screenshot/MobileScreenshotElement.h"

using namespace engine;
using namespace MobileScreenshot;
namespace fs = std::filesystem;

namespace {

// Drives the manager through whole captures and looks at the saved file, the preview and the state
// of the game after each. A request takes the lock, stops time and turns off the button. A screen
// capture delivers its record by callback at the end of the frame, while a camera capture returns
// it at once. On success the preview keeps the lock until it is closed; on failure everything is
// released without one. Time scale, save folder and screen size are global, so tests set or
// restore what they depend on.
Camera* MakeCamera(const std::string& name, const Color& background, const Rect& rect = Rect(0, 0, 1, 1)) {
    auto* c = GameObject::Create(name)->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    c->rect = rect;
    return c;
}

Button* MakeButton() { return GameObject::Create("CaptureButton")->AddComponent<Button>(); }

}  // namespace

TEST_F(ScreenshotTest, TemplateManagerIsFittedOnceAndHidesItsWindows) {
    // The screen size has to be set first, because the target size is fitted to it while the
    // manager is being made.
    Screen::SetVirtualSize(2220, 1080);
    MobileScreenshotManager* m = MakeManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->screenshotTargetSize, Vector2(1880, 912));
    // A second Init must not start from the fitted size. 1880 / 2220 is about 0.847, which would
    // drop to the 0.8 step and shrink the target again.
    m->Init();
    EXPECT_EQ(m->screenshotTargetSize, Vector2(1880, 912)) << "not fitted a second time (1776 x 864)";
    EXPECT_FALSE(m->screenshotAutoShow->gameObject()->activeSelf());
    EXPECT_FALSE(m->scrollViewCanvas->gameObject()->activeSelf());
    EXPECT_EQ(MobileScreenshotManager::Instance(), m);
    EXPECT_EQ(log.Count("Screen Size (2220, 1080), Target Size (1880, 912)"), 1);
}

TEST_F(ScreenshotTest, ScreenCaptureAtTheEndOfTheFrameOpensThePreviewAndHoldsTheLock) {
    MobileScreenshotManager* m = MakeManager();
    ASSERT_NE(m, nullptr);
    MakeCamera("Cam", Color(1, 0, 0, 1));
    Button* button = MakeButton();
    Frames(1);
    ScreenshotRecord delivered;
    // `delivered` is captured by reference and filled only when the frame ends, so it must outlive
    // the request.
    m->GetScreenshot(button, [&](const ScreenshotRecord& r) { delivered = r; });
    // The lock, the button and the stopped time take effect inside the call, before any frame has
    // run. A second press in the same frame therefore finds the manager busy.
    EXPECT_TRUE(m->inProcess);
    EXPECT_FALSE(button->enabled()) << "the starting button no longer reacts";
    EXPECT_EQ(TimeManager::scale(), 0);
    Frames(1);
    // Stops the test on an empty record, as the path is read from it below.
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(delivered));
    EXPECT_EQ(m->currnetScreenshotData, delivered);
    const fs::path file(delivered->path);
    EXPECT_EQ(file.parent_path(), ShotFolder());
    EXPECT_TRUE(MobileScreenshotManager::IsScreenshotFileName(file.filename().string()));
    const auto bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    auto decoded = Texture::Decode(bytes, "shot");
    // The screen here is smaller than the target on both sides and its sides are multiples of 8,
    // so the picture keeps its size.
    EXPECT_EQ(decoded->width(), 1280);
    EXPECT_EQ(decoded->height(), 720);
    // Limits are used in place of exact values because the file is a JPEG.
    EXPECT_GT(decoded->GetPixel32(600, 400).r, 240) << "the stand-in is the camera's clear colour";
    EXPECT_LT(decoded->GetPixel32(600, 400).g, 20);
    EXPECT_EQ(log.Count("Save Screenshot " + delivered->path), 1);

    MobileScreenshotAutoShow* preview = m->screenshotAutoShow.get();
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_EQ(preview->showElement->data, delivered);
    EXPECT_TRUE(m->inProcess) << "the lock stays while the preview is up";
    Frames(3);
    EXPECT_EQ(TimeManager::scale(), 0);

    // Requests while the preview is up: the screen one does nothing, the camera one gives none.
    int calls = 0;
    // A refused request drops its callback: it is not called with an empty record, and it is not
    // kept for later.
    m->GetScreenshot(nullptr, [&](const ScreenshotRecord&) { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m->GetScreenshot(Camera::allCameras(), nullptr), nullptr);
    // The cast picks the overload for one camera. A bare nullptr would fit more than one pointer
    // type and not compile.
    EXPECT_EQ(m->GetScreenshot(static_cast<Camera*>(nullptr), nullptr), nullptr);

    // Hiding the preview gives back the lock, the button and the time within the call, with no
    // frame in between.
    preview->Hide(true);
    EXPECT_FALSE(m->inProcess);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(TimeManager::scale(), 1);
}

TEST_F(ScreenshotTest, CameraListCaptureDrawsTheListedCamerasInOrder) {
    MobileScreenshotManager* m = MakeManager();
    ASSERT_NE(m, nullptr);
    // Without the logo, the probed pixels show nothing but the cameras' colours.
    m->addLogo = false;
    Camera* back = MakeCamera("Back", Color(0, 0, 1, 1));
    // Covers the upper right quarter, from 640 across and 360 up on a 1280 x 720 picture. The
    // probe at (1000, 600) lies inside it and (100, 100) outside. In the reverse order the
    // full-size blue camera would paint over the green one.
    Camera* inset = MakeCamera("Inset", Color(0, 1, 0, 1), Rect(0.5f, 0.5f, 0.5f, 0.5f));
    Frames(1);
    ScreenshotRecord record = m->GetScreenshot(std::vector<Camera*>{back, inset}, nullptr);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(record));
    // Each camera is lent a texture for the capture. One that kept it would no longer draw to the
    // screen.
    EXPECT_EQ(back->targetTexture, nullptr) << "the cameras draw to the screen again";
    EXPECT_EQ(inset->targetTexture, nullptr);
    EXPECT_EQ(TimeManager::scale(), 0) << "the preview opened and holds time";
    auto decoded = Texture::Decode(ReadBytes(record->path), "shot");
    EXPECT_GT(decoded->GetPixel32(100, 100).b, 240) << "lower left: the first camera";
    EXPECT_GT(decoded->GetPixel32(1000, 600).g, 240) << "upper right: the second, drawn over it";
    EXPECT_LT(decoded->GetPixel32(1000, 600).b, 20);
}

TEST_F(ScreenshotTest, FailedCaptureOpensNoPreviewAndLetsTheGameRun) {
    struct Case {
        const char* why;
        bool screen;  // screen capture, else a camera capture
        int screenW, screenH;
        bool badFolder;
        const char* logPart;
    };
    // Each failure is tried on both paths, since a screen capture ends in a later frame and a
    // camera capture in the call itself. A side of 4 or 6 pixels goes down to 0 as a multiple of
    // 8, so there is no picture to make.
    const Case cases[] = {
        {"the file cannot be written (screen)", true, 1280, 720, true, "ScreenShot --> "},
        {"the file cannot be written (cameras)", false, 1280, 720, true, "ScreenShot --> "},
        {"a fitted side below 8 pixels (screen)", true, 1280, 4, false, "the capture is refused"},
        {"a fitted side below 8 pixels (cameras)", false, 6, 720, false, "the capture is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Screen::SetVirtualSize(c.screenW, c.screenH);
        // The folder is static and outlives the manager, so the bad one from an earlier case has
        // to be cleared.
        MobileScreenshotManager::ResetScreenshotFolder();
        MobileScreenshotManager* m = MakeManager();
        ASSERT_NE(m, nullptr);
        Camera* cam = MakeCamera("Cam", Color(1, 1, 1, 1));
        Button* button = MakeButton();
        if (c.badFolder) {
            // A regular file stands where a folder would be needed. No folder can be made below
            // it, so saving fails whatever rights the test runs with.
            const fs::path blocker = profile_.path() / "blocker";
            std::ofstream(blocker) << "x";
            MobileScreenshotManager::targetSaveFolderPath = (blocker / "inside").string() + "/";
        }
        Frames(1);
        // The log runs on through all the cases and pairs of them share a message, so only growth
        // proves that this case wrote it.
        const int before = log.CountContaining(c.logPart);
        if (c.screen) {
            ScreenshotRecord delivered;
            m->GetScreenshot(button, [&](const ScreenshotRecord& r) { delivered = r; });
            Frames(1);
            // A failed screen capture still calls back, with a record that exists but is empty.
            // Null here would mean that the callback never came.
            ASSERT_NE(delivered, nullptr);
            EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(delivered));
        } else {
            EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(m->GetScreenshot(cam, button)));
        }
        EXPECT_GT(log.CountContaining(c.logPart), before);
        EXPECT_FALSE(m->screenshotAutoShow->gameObject()->activeSelf());
        EXPECT_FALSE(m->inProcess);
        EXPECT_TRUE(button->enabled());
        EXPECT_EQ(TimeManager::scale(), 1);
        // The manager and camera are removed and a frame is run, so that the next case starts with
        // its own.
        engine::Destroy(m->gameObject());
        engine::Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(ScreenshotTest, DemoSceneCapturesThroughItsButtons) {
    SceneManager::SetBuildList({"DevScreenshot"});
    ASSERT_TRUE(SceneManager::LoadScene("DevScreenshot"));
    Frames(2);
    auto* m = MobileScreenshotManager::Instance();
    ASSERT_NE(m, nullptr);
    GameObject* screenButton = GameObject::Find("Canvas/ScreenButton");
    ASSERT_NE(screenButton, nullptr);
    screenButton->GetComponent<Button>()->Press();
    Frames(2);
    // The file is written at the moment of capture, while the preview is still open. Save and
    // discard only decide what becomes of it.
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 1u);
    EXPECT_TRUE(m->screenshotAutoShow->gameObject()->activeSelf());
    EXPECT_FALSE(screenButton->GetComponent<Button>()->enabled());
    EXPECT_EQ(Time::timeScale(), 0);

    // Save: the picture flies into the gallery button and is counted there.
    GameObject* save = GameObject::Find("MobileScreenshotManager/Preview/Buttons/SaveButton");
    ASSERT_NE(save, nullptr);
    save->GetComponent<Button>()->Press();
    // The count goes up by the end of the flight, so the test lets two seconds pass before it
    // reads it.
    RunFor(2);
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 1);
    EXPECT_FALSE(m->screenshotAutoShow->gameObject()->activeSelf());
    EXPECT_TRUE(screenButton->GetComponent<Button>()->enabled());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);

    // The camera-list button: both cameras, at once.
    GameObject::Find("Canvas/CameraListButton")->GetComponent<Button>()->Press();
    Frames(1);
    EXPECT_TRUE(m->screenshotAutoShow->gameObject()->activeSelf());
    GameObject::Find("MobileScreenshotManager/Preview/Buttons/DiscardButton")->GetComponent<Button>()->Press();
    // The capture had already added a second file. One path left shows that the discard deleted
    // the new file and kept the saved one.
    RunFor(1.5);
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 1u) << "the discarded one is deleted";
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 1) << "a discard leaves the badge";

    // The gallery button opens the gallery and clears the badge.
    GameObject::Find("MobileScreenshotManager/GalleryButtonCanvas/GalleryButton")->GetComponent<Button>()->Press();
    Frames(1);
    // Opening the gallery is what resets the count; the saved picture itself stays, as the page
    // text "1 / 1" shows.
    EXPECT_EQ(PlayerPrefs::GetInt(MobileScreenshotBrowerButton::kCountKey), 0);
    EXPECT_TRUE(m->scrollViewCanvas->gameObject()->activeSelf());
    EXPECT_EQ(PageText(m->scrollViewCanvas.get()), "1 / 1");
    // The gallery holds time just as the preview does, and closing it must set time going again.
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject::Find("MobileScreenshotManager/Gallery/CloseButton")->GetComponent<Button>()->Press();
    Frames(1);
    EXPECT_FALSE(m->scrollViewCanvas->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}
