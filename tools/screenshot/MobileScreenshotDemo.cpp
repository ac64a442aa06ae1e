/*
 * Connects a demo panel to the screenshot manager: each button method fetches the manager, does
 * nothing if there is none, and otherwise passes on the panel's cameras and buttons. Separately,
 * Update redraws a clock and turns the Escape key into a request to quit.
 */
#include "tools/screenshot/MobileScreenshotDemo.h"

#include "engine/core/FieldCodec.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tools/screenshot/MobileScreenshotManager.h"

using namespace engine;

PR_REGISTER(MobileScreenshot::MobileScreenshotDemo) {
    using D = MobileScreenshot::MobileScreenshotDemo;
    type.Field("screenshotSingleCameraButton", &D::screenshotSingleCameraButton);
    type.Field("screenshotCameraListButton", &D::screenshotCameraListButton);
    type.Field("screenshotUIButton", &D::screenshotUIButton);
    type.Field("cameraList", &D::cameraList);
    type.Field("timeText", &D::timeText);
    type.Method("GetScreenshot", &D::GetScreenshot);
    type.Method("GetScreenshotWithSingleCamera", &D::GetScreenshotWithSingleCamera);
    type.Method("GetScreenshotWithCameraList", &D::GetScreenshotWithCameraList);
    type.Method("ClearAllScreenshots", &D::ClearAllScreenshots);
}

namespace MobileScreenshot {

void MobileScreenshotDemo::GetScreenshot() {
    if (auto* m = MobileScreenshotManager::Instance()) m->GetScreenshot(screenshotUIButton.get(), nullptr);
}

void MobileScreenshotDemo::GetScreenshotWithSingleCamera(int index) {
    auto* m = MobileScreenshotManager::Instance();
    if (!m) return;
    // An index outside the list gives a null camera, and the request still goes to the manager.
    // The sign is tested before the cast, as -1 would become a huge size_t.
    Camera* camera = index >= 0 && index < static_cast<int>(cameraList.size()) ? cameraList[static_cast<size_t>(index)].get() : nullptr;
    m->GetScreenshot(camera, screenshotSingleCameraButton.get());
}

void MobileScreenshotDemo::GetScreenshotWithCameraList() {
    auto* m = MobileScreenshotManager::Instance();
    if (!m) return;
    std::vector<Camera*> cameras;
    // Empty entries are passed on as null, so the manager gets as many cameras as the list has, in
    // the same order.
    for (auto& c : cameraList) cameras.push_back(c.get());
    m->GetScreenshot(cameras, screenshotCameraListButton.get());
}

void MobileScreenshotDemo::ClearAllScreenshots() {
    if (auto* m = MobileScreenshotManager::Instance()) m->ClearAllScreenshots();
}

void MobileScreenshotDemo::Update() {
    if (Text* text = timeText.get()) {
        const std::tm now = Time::LocalTime();
        // The remainder is the part within the current second: 1234567 gives 567. It is
        // zero-padded to three digits, so 42 shows as 042.
        const int millisecond = static_cast<int>(Time::UtcMilliseconds() % 1000);
        text->set_text(fmt::format("{0:02}:{1:02}:{2:02}  {3:03}", now.tm_hour, now.tm_min, now.tm_sec, millisecond));
    }
    // Reacts to the release, so holding the key down does not repeat the request.
    if (Input::GetKeyUp(KeyCode::Escape)) Engine::Get().RequestQuit();
}

}  // namespace MobileScreenshot
