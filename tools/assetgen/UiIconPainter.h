#pragma once
// "UI/..." icons: white symbols for buttons (settings, sound, music, pause, play, home, retry,
// next, back, action buttons) and the coloured game icons (stars, coin, fuel, lock, check, close,
// gift, red dot), plus "Icon/Installed".
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class UiIconPainter {
public:
    static void AddJobs(std::vector<ImageJob>& jobs);
};

}  // namespace assetgen
