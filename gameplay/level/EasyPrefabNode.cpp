/*
 * Converts between a flat, depth-first nodeList and live child objects, in both directions.
 * Building goes through LoadAsset, which walks the list once and finds each parent on a stack of
 * the transforms made so far. Capturing goes through GetNowData, where CaptureChildren gathers a
 * tree and Flatten turns it back into the list order that LoadAsset needs. Carrying an
 * EasyPrefabNode is what marks a child as composed; cleaning, capturing and template output all
 * test for it.
 */
#include "gameplay/level/EasyPrefabNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/level/EasyPrefabExData.h"

using namespace engine;

PR_REGISTER(EasyPrefabNode) {
    type.Field("assetName", &EasyPrefabNode::assetName);
    type.Field("tag1", &EasyPrefabNode::tag1);
    type.Field("tag2", &EasyPrefabNode::tag2);
    type.Field("tag3", &EasyPrefabNode::tag3);
    type.Field("CreatBySelf", &EasyPrefabNode::CreatBySelf);
    type.Field("AutoCreat", &EasyPrefabNode::AutoCreat);
    type.Field("nodeList", &EasyPrefabNode::nodeList);
    type.Method("LoadAsset", &EasyPrefabNode::LoadAsset);
    type.Method("CleanNodes", &EasyPrefabNode::CleanNodes);
    type.Method("GetNowData", &EasyPrefabNode::GetNowData);
    type.Method("FreashAssetName", &EasyPrefabNode::FreashAssetName);
}

void EasyPrefabNode::Start() {
    if (AutoCreat) LoadAsset();
}

std::string EasyPrefabNode::EntryName(size_t index) const {
    return gameObject()->name() + ": node " + std::to_string(index) + " (" + nodeList[index].name + ")";
}

// The old children go first, even when the nesting check then refuses to build. Their destruction
// is deferred, so old and new children exist side by side until the end of the frame.
void EasyPrefabNode::LoadAsset() {
    CleanNodes();
    int nesting = 0;
    // Counts each ancestor that carries the component, including those placed by entry depth in an
    // outer list. With the limit at 16, a node with 15 such ancestors still builds and one with 16
    // does not.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<EasyPrefabNode>()) ++nesting;
    if (nesting >= kMaxNesting) {
        Log::Error(gameObject()->name() + ": composed templates nested too deeply (a level that lists itself?)",
                   gameObject());
        return;
    }
    // stack[d] is the parent of an entry of depth d. It is cut back to d + 1 after each entry,
    // so an entry deeper than the one before it + 1 has no parent and is refused.
    std::vector<Transform*> stack{transform()};
    for (size_t i = 0; i < nodeList.size(); ++i) {
        const EasyPrefabNodeData& entry = nodeList[i];
        const int d = entry.depth;
        // The stack starts with one element, so the first entry must have depth 0. A refused entry
        // leaves the stack alone: after an entry of depth 0, one of depth 2 is skipped, and a
        // following one of depth 1 still lands under the first.
        if (d < 0 || d >= static_cast<int>(stack.size())) {
            Log::Error(EntryName(i) + " has nesting depth " + std::to_string(d) + ", at most " +
                           std::to_string(stack.size() - 1) + " is possible here; skipped",
                       gameObject());
            continue;
        }
        GameObject* go = entry.prefab ? Instantiate(entry.prefab, stack[d]) : nullptr;
        if (!go) {
            Log::Error(EntryName(i) + " has no template; skipped with its children", gameObject());
            // Dropping the deeper parents makes the children fail the depth check. If an entry of
            // depth 1 fails, the stack keeps two elements, so its child of depth 2 is refused
            // while a sibling of depth 1 is still built.
            stack.resize(d + 1);
            continue;
        }
        // Named after the template, not "(Clone)".
        static const std::string kClone = "(Clone)";
        const std::string& n = go->name();
        if (n.size() >= kClone.size() && n.compare(n.size() - kClone.size(), kClone.size(), kClone) == 0)
            go->set_name(n.substr(0, n.size() - kClone.size()));
        Transform* t = go->transform();
        t->set_localPosition(entry.position);
        t->set_localEulerAngles(entry.angle);
        t->set_localScale(entry.scale);
        // The parts are checked after the extra data is applied, so the answer may depend on the
        // entry's own settings.
        if (auto* ex = go->GetComponent<EasyPrefabExData>()) {
            ex->SetExData(entry.exData);
            if (const std::string missing = ex->MissingTemplateParts(); !missing.empty()) {
                Log::Error(EntryName(i) + ": the step " + go->name() + " lacks " + missing + "; skipped with its children",
                           gameObject());
                // Destroyed at once, since a deferred destroy would leave the incomplete step
                // among the children for the rest of the frame. Its transform is never pushed, so
                // nothing can be parented to it.
                DestroyImmediate(go);
                stack.resize(d + 1);
                continue;
            }
        }
        stack.resize(d + 1);
        stack.push_back(t);
    }
}

void EasyPrefabNode::CleanNodes() {
    // Works on a copy, so the loop does not depend on the child list staying unchanged while
    // children are destroyed.
    std::vector<Transform*> children = transform()->children();
    for (Transform* child : children)
        if (child->gameObject()->GetComponent<EasyPrefabNode>()) Destroy(child->gameObject());
}

// Descends only through composed children: one that sits below an ordinary child is not captured.
std::vector<EasyPrefabNodeDataTree> EasyPrefabNode::CaptureChildren(Transform* parent) const {
    std::vector<EasyPrefabNodeDataTree> out;
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        auto* node = go->GetComponent<EasyPrefabNode>();
        // Children already marked for destruction are left out; otherwise a capture in the same
        // frame as LoadAsset would list the old set beside the new one.
        if (!node || go->IsDestroyRequested()) continue;
        EasyPrefabNodeDataTree tree;
        tree.name = node->assetName;
        tree.position = child->localPosition();
        tree.angle = child->localEulerAngles();
        tree.scale = child->localScale();
        if (!node->assetName.empty() && Resources::Exists(node->assetName, {".json"}))
            tree.prefab = Resources::Load<Template>(node->assetName);
        // The entry is kept without a template, and LoadAsset will later skip it together with its
        // children.
        if (!tree.prefab)
            Log::Warning(gameObject()->name() + ": captured child " + go->name() + " names no template (assetName \"" +
                             node->assetName + "\"); its entry has none",
                         go);
        if (auto* ex = go->GetComponent<EasyPrefabExData>()) {
            ex->GetExData();
            tree.exData = ex->dataList;
        }
        if (!node->CreatBySelf) tree.list = CaptureChildren(child);
        out.push_back(std::move(tree));
    }
    return out;
}

// Writes each parent directly before its children. A with child B, followed by C, gives depths 0,
// 1, 0, with the first-child flag set for A and B but not for C. LoadAsset places entries by depth
// alone and does not read the flag.
void EasyPrefabNode::Flatten(const std::vector<EasyPrefabNodeDataTree>& trees, int depth) {
    for (size_t i = 0; i < trees.size(); ++i) {
        const EasyPrefabNodeDataTree& t = trees[i];
        EasyPrefabNodeData e;
        e.name = t.name;
        e.position = t.position;
        e.angle = t.angle;
        e.scale = t.scale;
        e.prefab = t.prefab;
        e.exData = t.exData;
        e.depth = depth;
        e.isFirsrOfChild = i == 0;
        nodeList.push_back(std::move(e));
        Flatten(t.list, depth + 1);
    }
}

// Replaces the whole list, so entries with no live child behind them are lost.
void EasyPrefabNode::GetNowData() {
    std::vector<EasyPrefabNodeDataTree> top = CaptureChildren(transform());
    nodeList.clear();
    Flatten(top, 0);
}

void EasyPrefabNode::FreashAssetName() { assetName = gameObject()->name(); }

nlohmann::json EasyPrefabNode::CaptureTemplate() {
    // Must come before serialising: nodeList is a registered field, and the output has to hold the
    // fresh list.
    GetNowData();
    nlohmann::json node = SerializeObject(gameObject());
    // The composed children travel in nodeList; the ordinary ones stay children.
    nlohmann::json kept = nlohmann::json::array();
    // Matches live and serialised children by index, which relies on both being in the same order.
    const auto& children = transform()->children();
    for (size_t i = 0; i < children.size() && i < node["children"].size(); ++i)
        if (!children[i]->gameObject()->GetComponent<EasyPrefabNode>()) kept.push_back(node["children"][i]);
    node["children"] = kept;
    return node;
}
