// The display in headless mode: the null renderer, the virtual screen size, point mapping, debug
// panels kept without a window, and no screenshot file.
#include "engine/core/Screen.h"
#include "engine/platform/Display.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

// Starts Display headless and checks its effect on the renderer, the virtual screen, debug panels,
// event listeners and screenshots. Display, Renderer and Screen keep state for the whole process,
// so TearDown stops the display and puts the size back to 1280 by 720 before the base class cleans
// up. A test may therefore end with the display still running.
class DisplayTest : public rendertest::AssetFolderTest {
protected:
    void TearDown() override {
        Display::Stop();
        Screen::SetVirtualSize(1280, 720);
        AssetFolderTest::TearDown();
    }
};

TEST_F(DisplayTest, HeadlessInstallsTheNullRendererAndSetsTheVirtualScreen) {
    DisplayOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 600;
    EXPECT_TRUE(Display::Start(o));
    EXPECT_TRUE(Display::running());
    EXPECT_TRUE(Display::headless());
    EXPECT_FALSE(Display::pacedByDisplay());
    EXPECT_EQ(Display::window(), nullptr);
    ASSERT_TRUE(Renderer::current());
    EXPECT_STREQ(Renderer::current()->name(), "null");
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Frames(3);
    // Even the null renderer counts frames, one for each that runs.
    EXPECT_EQ(Renderer::current()->framesRendered(), 3);
    // Without a window, window points are virtual pixels with y flipped.
    EXPECT_EQ(Display::WindowToScreen(Vector2(10, 0)), Vector2(10, 600));
    // Fractions of the 800 by 600 screen, measured from the top: x is 0.5 * 800 = 400 and y is 600
    // - 0.25 * 600 = 450.
    EXPECT_EQ(Display::NormalizedWindowToScreen(Vector2(0.5f, 0.25f)), Vector2(400, 450));
    Display::Stop();
    EXPECT_FALSE(Display::running());
    EXPECT_EQ(Renderer::current(), nullptr);
}

TEST_F(DisplayTest, HeadlessRunWithAScreenshotPathWritesNoPicture) {
    auto shot = assets / "shot.png";
    DisplayOptions o;
    o.headless = true;
    o.screenshotPath = shot.string();
    Display::Start(o);
    Frames(5);
    Display::Stop();
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_EQ(log.CountContaining("screenshot"), 0);
    // Asking directly after Stop must report failure, too.
    EXPECT_FALSE(Display::SaveScreenshot(shot.string()));
}

TEST_F(DisplayTest, DebugPanelsAreKeptWithoutAWindowAndGoWithTheirOwner) {
    DisplayOptions o;
    o.headless = true;
    Display::Start(o);
    int calls = 0;
    auto* owner = GameObject::Create("tools");
    int a = Display::AddDebugPanel("Scenes", [&] { ++calls; });
    // This panel is tied to owner, while "Scenes" has no owner and stays until it is removed by
    // its id.
    Display::AddDebugPanel("Physics", [&] { ++calls; }, owner);
    EXPECT_EQ(Display::DebugPanelNames(), (std::vector<std::string>{"Scenes", "Physics"}));
    Display::SetDebugPanelsVisible(true);
    Frames(2);
    EXPECT_EQ(calls, 0);  // headless never draws them
    DestroyImmediate(owner);
    // The panel is gone right after its owner, without a frame in between.
    EXPECT_EQ(Display::DebugPanelNames(), (std::vector<std::string>{"Scenes"}));
    Display::RemoveDebugPanel(a);
    EXPECT_TRUE(Display::DebugPanelNames().empty());
    Display::SetDebugPanelsVisible(false);
}

TEST_F(DisplayTest, EventListenersCanBeAddedAndRemovedHeadless) {
    DisplayOptions o;
    o.headless = true;
    Display::Start(o);
    int id = Display::AddEventListener([](const SDL_Event&) {});
    Display::PumpEvents();  // no window: nothing to pump, nothing breaks
    Display::RemoveEventListener(id);
    // An id that was not handed out here must be ignored.
    Display::RemoveEventListener(12345);
}
