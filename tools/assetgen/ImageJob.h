#pragma once
// A picture to generate: its catalogue path and the recipe that draws it.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/GeneratedAsset.h"

namespace assetgen {

struct ImageJob {
    std::string path;  // catalogue path, e.g. "UI/ButtonGreen"; the file is path + ".png"
    AssetKind kind = AssetKind::Sprite;
    bool tiles = false;
    std::optional<std::array<int, 4>> border;  // nine-slice borders: left, bottom, right, top
    std::function<Canvas()> draw;
};

}  // namespace assetgen
