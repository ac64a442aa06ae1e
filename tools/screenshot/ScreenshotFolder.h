#pragma once
// Where the platform keeps the player's public pictures. The one seam between the screenshot
// feature and the device: on the desktop it is the user's pictures folder; a device layer can
// answer for its own storage here.
#include <string>

namespace MobileScreenshot {

class ScreenshotFolder {
public:
    // The public pictures folder for the persistent data folder `persistentDataPath`, without a
    // trailing separator; empty when the platform has none (the data folder is used then).
    static std::string PublicPicturesFolder(const std::string& persistentDataPath);
};

}  // namespace MobileScreenshot
