#pragma once
// The capture's intermediate tree of composed children (never stored): one node per captured
// child, its own captured children in `list`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "gameplay/level/EasyPrefabsStringData.h"

struct EasyPrefabNodeDataTree {
    std::string name;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 angle{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    std::shared_ptr<engine::Template> prefab;
    std::vector<EasyPrefabsStringData> exData;
    std::vector<EasyPrefabNodeDataTree> list;
};
