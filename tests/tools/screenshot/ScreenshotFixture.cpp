/*
 * Gives each screenshot test its own engine set-up with a null renderer, a profile and a pictures
 * folder, and clears the process-wide state on both sides of it: prefs, the remembered screenshot
 * folder and the virtual screen size. The helpers build the manager from its template, write real
 * picture files where the gallery looks for them, and read back bytes or the page text for the
 * assertions.
 */
#include "tests/tools/screenshot/ScreenshotFixture.h"

#include <fstream>
#include <iterator>

#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace MobileScreenshot;

void ScreenshotTest::SetUp() {
    EngineTest::SetUp();
    testsupport::ResetPrefs();
    ASSERT_TRUE(PlayerPrefs::Open(profile_.path()));
    setenv("XDG_PICTURES_DIR", pictures_.path().c_str(), 1);
    // Has to follow the change of the variable, because the folder is remembered after its first
    // use.
    MobileScreenshotManager::ResetScreenshotFolder();
    MobileScreenshotBrowerButton::elementCount = 0;
    Screen::SetVirtualSize(1280, 720);
    Renderer::Install(std::make_unique<NullRenderer>());
    TweenSystem::Install();
    UISystem::Install();
    InputSystem::Install();
    Frames(1);
}

void ScreenshotTest::TearDown() {
    TweenSystem::Get().Reset();
    Time::set_timeScale(1);
    Renderer::Uninstall();
    EngineTest::TearDown();
    unsetenv("XDG_PICTURES_DIR");
    MobileScreenshotManager::ResetScreenshotFolder();
    Screen::SetVirtualSize(1280, 720);
    testsupport::ResetPrefs();
}

MobileScreenshotManager* ScreenshotTest::MakeManager() {
    auto t = Resources::Load<Template>("MobileScreenshotManager");
    if (!t) return nullptr;
    GameObject* go = Instantiate(t);
    auto* m = go ? go->GetComponent<MobileScreenshotManager>() : nullptr;
    Frames(1);
    return m;
}

std::string ScreenshotTest::WriteShot(const std::string& name, int w, int h) {
    std::filesystem::create_directories(ShotFolder());
    auto picture = Texture::Solid(w, h, Color(0.2f, 0.4f, 0.6f, 1));
    // The content is PNG whatever the name says, so a shot named .jpg still holds PNG bytes.
    const auto bytes = picture->EncodeToPNG();
    const auto file = ShotFolder() / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::vector<uint8_t> ScreenshotTest::ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ScreenshotTest::PageText(MobileScreenshotScrollView* view) {
    Text* t = view ? view->pageIndexText.get() : nullptr;
    return t ? t->text() : "<no page text>";
}
