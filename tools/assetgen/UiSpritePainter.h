#pragma once
// "UI/...": the widget pictures (buttons, panels, bars, knobs, touch controls) in the game's bright,
// rounded style. Stretchable pictures get nine-slice borders in a sidecar.
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class UiSpritePainter {
public:
    static void AddJobs(std::vector<ImageJob>& jobs);
};

}  // namespace assetgen
