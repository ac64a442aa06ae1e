#pragma once
// The level sheet (docs/LEVELS.md), made from the level files: per level its mission, start place
// and vehicle, targets in order, clock, star thresholds and weather. `prefabgen --level-sheet
// FILE` writes it; a test keeps the committed sheet current.
#include <string>

#include "tools/assetgen/LevelFiles.h"

namespace prefabgen {

class LevelSheet {
public:
    static std::string Markdown(const assetgen::LevelTable& table);
};

}  // namespace prefabgen
