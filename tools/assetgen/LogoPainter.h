#pragma once
// "UI/LogoStudio" and "UI/LogoGame": the splash screen's logos.
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class LogoPainter {
public:
    static void AddJobs(std::vector<ImageJob>& jobs);
    static Canvas Studio();
    static Canvas Game();
};

}  // namespace assetgen
