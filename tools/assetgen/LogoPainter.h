#pragma once
// "UI/LogoStudio" and "UI/LogoGame": the splash screen's logos; "Screenshot/Logo": the stamp the
// screenshot feature puts into the corner of each picture (transparent around the badge).
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class LogoPainter {
public:
    static void AddJobs(std::vector<ImageJob>& jobs);
    static Canvas Studio();
    static Canvas Game();
    static Canvas ScreenshotStamp();
};

}  // namespace assetgen
