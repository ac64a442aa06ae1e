#pragma once
// "Icon/Drivers/DriverNN": the driver card's head image, a friendly cartoon face.
#include <vector>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class DriverPortraitPainter {
public:
    static constexpr int kSize = 128;
    static void AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs);
    static Canvas Paint(const DriverLook& look, Rgba backdrop);
};

}  // namespace assetgen
