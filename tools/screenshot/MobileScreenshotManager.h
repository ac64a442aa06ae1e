#pragma once
// The screenshot feature's one manager: captures the screen at the end of a frame, or a list of
// cameras at once, fits the picture to the target size, stamps the logo, saves it as a JPEG or
// PNG named by the local date and time, hands it to the preview and serves the gallery.
//
//   MobileScreenshotManager::Instance()->GetScreenshot(button, nullptr);  // screen, this frame
//   auto record = MobileScreenshotManager::Instance()->GetScreenshot(cameras, button);
//
// One capture at a time: the capture lock holds from the request until the preview closes (or
// until the capture ends when no preview opens); meanwhile screen requests do nothing and camera
// requests give none. The folder is worked out once per run: `<pictures>/Screenshots/<product>/`,
// else `<profile>/Screenshots/`. Listing, the gallery and clearing take only files named like a
// screenshot (14 digits, ".jpg" or ".png"), so nothing else in the folder is ever touched.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Single.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "tools/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotAutoShow;
class MobileScreenshotScrollView;

class MobileScreenshotManager : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotManager, engine::MonoBehaviour)
public:
    using Callback = std::function<void(const ScreenshotRecord&)>;

    engine::Handle<MobileScreenshotAutoShow> screenshotAutoShow;
    std::shared_ptr<engine::Texture> screenshotLogo;
    float screenshotLogoAlpha = 1;
    int screenshotLogotAnchor = 8;
    bool addLogo = true;
    bool limitScreenshotSize = true;
    engine::Vector2 screenshotTargetSize{1920, 1080};
    std::vector<std::string> screenshotFilePathList;
    std::vector<ScreenshotRecord> dataList;
    engine::Handle<MobileScreenshotScrollView> scrollViewCanvas;
    ScreenshotRecord currnetScreenshotData = std::make_shared<ScreenshotData>();
    std::string pictureFormat = "jpg";
    bool inProcess = false;
    engine::Handle<engine::Button> screenshotButton;
    bool initFlag = false;

    static std::string targetSaveFolderPath;
    static const std::vector<std::string> invalidCharList;
    // The folder name when the product name leaves nothing usable.
    static constexpr const char* kFallbackProductName = "parkrescue";

    static MobileScreenshotManager* Instance();
    // The live manager, or null; never makes one.
    static MobileScreenshotManager* Live();
    void Init();

    // Screen capture at the end of this frame; `callback` gets the record (empty when it failed).
    void GetScreenshot(engine::Button* evt, Callback callback);
    // Camera captures, at once: none while a capture runs (or for a missing camera).
    ScreenshotRecord GetScreenshot(engine::Camera* targetCamera, engine::Button* evt);
    ScreenshotRecord GetScreenshot(const std::vector<engine::Camera*>& targetCameraList, engine::Button* evt);
    ScreenshotRecord CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList, const std::string& path);
    ScreenshotRecord CaptureCameraScreenshot(const std::vector<engine::Camera*>& cameraList, int width, int height,
                                             const std::string& path);
    std::shared_ptr<engine::Texture> DealScreenShot(const std::shared_ptr<engine::Texture>& source);

    // Encodes and writes the picture (to a temporary name first, then renamed over the path, so a
    // failed save leaves an earlier file of that name as it was). An empty record on failure.
    static ScreenshotRecord TextureToFile(const std::shared_ptr<engine::Texture>& tex, const std::string& path);
    static std::string GetFullFileName(const std::string& formatStr);
    static std::string GetScreenshotFolder();
    static std::string RemoveInvlidFileNameChar(const std::string& filename);
    static std::string FolderSeparatedStr(const std::string& path);
    static std::vector<std::string> LoadScreenshotPaths();
    // True for a name the feature writes: 14 digits, then ".jpg" or ".png".
    static bool IsScreenshotFileName(const std::string& fileName);
    // Forgets the folder worked out for this run (tests point the pictures folder elsewhere).
    static void ResetScreenshotFolder() { targetSaveFolderPath.clear(); }

    void ClearAllScreenshots();
    void Show(int index);
    void Hide();
    void LockScreenshotProcess(engine::Button* evt);
    void UnlockScreenshotProcess();
    bool CheckPreloadScreenshotFlag(const std::vector<class MobileScreenshotElement*>& preloadList,
                                    const ScreenshotRecord& data) const;

    // The type's name without its namespace ("MobileScreenshotManager").
    template <class T>
    static std::string GetShortTypeName() {
        return T::StaticType().name();
    }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CaptureScreenAtEndOfFrame(bool heldTime);
    // Hands the record to the preview; without a preview the lock goes and time runs again.
    void CompleteCapture(const ScreenshotRecord& record, bool heldTime);
    // The post-processed picture, or null when it would be too small for a codec.
    std::shared_ptr<engine::Texture> FinishPicture(const std::shared_ptr<engine::Texture>& raw);
    bool PreviewHoldsTime() const;

    Callback getScreenshotCallbackAction;
    static engine::Single<MobileScreenshotManager> instance_;
};

}  // namespace MobileScreenshot
