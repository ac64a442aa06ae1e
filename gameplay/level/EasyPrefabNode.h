#pragma once
// A composed template: instead of ordinary children it carries a flat, depth-first list of child
// templates, each with its local pose, nesting depth and extra data, and rebuilds its children
// from that list. Every level template's root is one.
//
// Writing a level is writing data. A level template ("Level/Level3") is a root object with an
// EasyPrefabNode whose AutoCreat is set and whose nodeList names the step templates by catalogue
// path, parents before children:
//   {"name": "Level3",
//    "components": [{"type": "EasyPrefabNode", "fields": {"assetName": "Level/Level3", "AutoCreat": true,
//      "nodeList": [
//        {"name": "SetCarPosition", "prefab": "Level/Steps/SetCarPosition", "depth": 0, "position": [0, 0.1, 0],
//         "exData": [{"Name": "nodeName", "type": "System.String", "value": "Start"},
//                    {"Name": "isCar", "type": "System.Boolean", "value": "True"}]},
//        {"name": "ChangeDrive", "prefab": "Level/Steps/ChangeDrive", "depth": 0,
//         "exData": [{"Name": "changeDriveType", "type": "DriveType", "value": "car"}]},
//        {"name": "ParkCar", "prefab": "Level/Steps/ParkCar", "depth": 0, "position": [0, 0, 126]},
//        {"name": "Success", "prefab": "Level/Steps/Success", "depth": 0}]}}]}
// The step templates are under assets/Level/Steps/. Depth 0 is a direct child of the root; an
// entry one deeper than the entry before it is that entry's child. Each step template is an
// ordinary template whose root carries an EasyPrefabNode (its assetName = its own catalogue path)
// and the step component; its author-set references
// (tip panels, views, triggers) live inside it. Ordinary children of the level root (scenery)
// stay as they are: a rebuild only replaces children that carry an EasyPrefabNode.
//
// The other way round, a level laid out as live objects (each composed child carrying an
// EasyPrefabNode with its assetName) is captured by GetNowData; CaptureTemplate returns the root
// as such a template node. The capture takes each entry's template from the child's assetName,
// read as a catalogue path.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MonoBehaviour.h"
#include "gameplay/level/EasyPrefabNodeData.h"
#include "gameplay/level/EasyPrefabNodeDataTree.h"

class EasyPrefabNode : public engine::MonoBehaviour {
    PR_TYPE(EasyPrefabNode, engine::MonoBehaviour)
public:
    std::string assetName;
    std::string tag1;  // free labels for authors; the game never reads them
    std::string tag2;
    std::string tag3;
    bool CreatBySelf = false;  // builds its own children: an enclosing capture does not descend
    bool AutoCreat = false;    // rebuilds from nodeList at start
    std::vector<EasyPrefabNodeData> nodeList;

    void Start() override;

    // Replaces the composed children with fresh instances built from nodeList.
    void LoadAsset();
    // Destroys (at the end of the frame) every direct child that carries an EasyPrefabNode.
    void CleanNodes();
    // Authoring: captures the composed children into a new nodeList.
    void GetNowData();
    // Authoring: assetName := the object's current name.
    void FreashAssetName();
    // Authoring: GetNowData, then this object as a template node with the fresh nodeList and
    // only its ordinary (not composed) children.
    nlohmann::json CaptureTemplate();

    // Composed templates inside composed templates deeper than this are not built (a template
    // that lists itself would otherwise build forever).
    static constexpr int kMaxNesting = 16;

private:
    std::vector<EasyPrefabNodeDataTree> CaptureChildren(engine::Transform* parent) const;
    void Flatten(const std::vector<EasyPrefabNodeDataTree>& trees, int depth);
    std::string EntryName(size_t index) const;
};
