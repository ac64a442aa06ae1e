#include "tools/screenshot/ScreenshotFolder.h"

#include <filesystem>

#include "engine/platform/PicturesFolder.h"
#include "engine/platform/PlatformIdentity.h"

namespace MobileScreenshot {

std::string ScreenshotFolder::PublicPicturesFolder(const std::string& persistentDataPath) {
    // The Android stand-in keeps its simulated shared storage inside the data folder, so runs
    // with --platform android never write into the user's own pictures.
    if (engine::PlatformIdentity::IsAndroid()) {
        if (persistentDataPath.empty()) return {};
        return (std::filesystem::path(persistentDataPath) / "storage" / "emulated" / "0" / "Pictures").string();
    }
    return engine::UserPicturesFolder().string();
}

}  // namespace MobileScreenshot
