#include "tools/screenshot/ScreenshotFolder.h"

#include "engine/platform/PicturesFolder.h"

namespace MobileScreenshot {

std::string ScreenshotFolder::PublicPicturesFolder(const std::string&) {
    return engine::UserPicturesFolder().string();
}

}  // namespace MobileScreenshot
