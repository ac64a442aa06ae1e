#pragma once
// One entry of a composed template's flat child list: which template to instantiate, its local
// pose, its nesting depth and the extra data of the step it makes. In a template:
//   {"name": "Tip", "prefab": "Level/Test/Steps/TipNode", "depth": 0,
//    "position": [x, y, z], "angle": [ex, ey, ez], "scale": [x, y, z],
//    "exData": [{"Name": "delayTime", "type": "System.Single", "value": "2"}],
//    "isFirsrOfChild": true}
// Left-out keys keep their defaults (position and angle 0, scale 1, depth 0, no extra data).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "gameplay/level/EasyPrefabsStringData.h"

struct EasyPrefabNodeData {
    std::string name;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 angle{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    int depth = 0;
    std::shared_ptr<engine::Template> prefab;
    std::vector<EasyPrefabsStringData> exData;
    bool isFirsrOfChild = false;
};

namespace engine {
template <>
struct FieldCodec<EasyPrefabNodeData> {
    static void Read(const nlohmann::json& j, EasyPrefabNodeData& out, FieldReadContext& ctx);
    static nlohmann::json Write(const EasyPrefabNodeData& v, FieldWriteContext& ctx);
};
}  // namespace engine
