#pragma once
// The developer scene's driver of the screenshot feature: buttons for a screen capture, a
// single-camera capture, a camera-list capture and clearing; a clock text; Escape quits.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MobileScreenshot {

class MobileScreenshotDemo : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotDemo, engine::MonoBehaviour)
public:
    engine::Handle<engine::Button> screenshotSingleCameraButton;
    engine::Handle<engine::Button> screenshotCameraListButton;
    engine::Handle<engine::Button> screenshotUIButton;
    std::vector<engine::Handle<engine::Camera>> cameraList;
    engine::Handle<engine::Text> timeText;

    void GetScreenshot();
    void GetScreenshotWithSingleCamera(int index);
    void GetScreenshotWithCameraList();
    void ClearAllScreenshots();

    void Update() override;
};

}  // namespace MobileScreenshot
