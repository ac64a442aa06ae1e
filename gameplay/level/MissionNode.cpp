/*
 * Runs a chain of steps by direct calls: `MissionStart` marks the step active and starts its
 * children, `MissionComplete` ends it and `MissionJump` picks the sibling to start next. Steps
 * that complete at once therefore nest in one call stack, and `StartStep` guards that stack
 * against loops. `MissionStart` and `MissionComplete` are virtual, so derived steps add their work
 * around them, and a child can complete its group through the same method.
 */
#include "gameplay/level/MissionNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gameplay/level/CarParkGameRule.h"

using namespace engine;

PR_REGISTER(MissionNode) {
    type.Field("isParent", &MissionNode::isParent);
    type.Field("isParallel", &MissionNode::isParallel);
    type.Field("isAutoComplete", &MissionNode::isAutoComplete);
    type.Field("isCompleteParent", &MissionNode::isCompleteParent);
    type.Field("nodeName", &MissionNode::nodeName);
    type.Field("isActive", &MissionNode::isActive);
    type.Field("jumpType", &MissionNode::jumpType);
    type.Field("JumpTo", &MissionNode::JumpTo);
    type.Method("MissionInit", &MissionNode::MissionInit);
    type.Method("MissionStart", &MissionNode::MissionStart);
    type.Method("MissionComplete", &MissionNode::MissionComplete);
    type.Method("MissionJump", &MissionNode::MissionJump);
}

void MissionNode::GetExData() {
    EasyPrefabExData::GetExData();
    // The name is taken from the object as it is now, so this has to run while the name carries no
    // progress suffix.
    nodeName = gameObject()->name();
    RegisterValue(jumpType, "jumpType");
    RegisterValue(JumpTo, "JumpTo");
    RegisterValue(isParent, "isParent");
    RegisterValue(isParallel, "isParallel");
    RegisterValue(isAutoComplete, "isAutoComplete");
    RegisterValue(isCompleteParent, "isCompleteParent");
    RegisterValue(nodeName, "nodeName");
}

void MissionNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
    EasyPrefabExData::SetExData(list);
    for (const auto& e : list) {
        if (e.Name != "jumpType") continue;
        // Text that does not parse leaves `jumpType` as it was; if the entry appears twice, the
        // last one that parses wins.
        if (auto v = ExDataText<JumpType>::Parse(e.value)) jumpType = *v;  // exact member names only
    }
}

void MissionNode::Start() { MissionInit(); }

void MissionNode::MissionInit() { gameObject()->set_name(nodeName); }

void MissionNode::StartStep(MissionNode* step) {
    if (!step) return;
    // Suppose A completes at once and jumps NEXT to B, and B completes at once and jumps BACK to
    // A. A is still inside its start, so the second start is refused. Once A's start has returned
    // the flag is clear, and a later jump back to A works.
    if (step->starting_) {
        Log::Error(nodeName + ": starting " + step->nodeName +
                       " again inside its own start (the steps loop without waiting); the chain stops here",
                   gameObject());
        return;
    }
    step->starting_ = true;
    step->MissionStart();
    step->starting_ = false;
}

// Looks only at the direct parent and does not check its `isParent` flag; callers test what they
// need.
MissionNode* MissionNode::ParentStep() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<MissionNode>() : nullptr;
}

void MissionNode::MissionStart() {
    // Set before the children start: a child that completes at once with `isCompleteParent`
    // completes its group only if the group is already active.
    isActive = true;
    // Children started below overwrite this, so the target ends up on the step started last.
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->nowNodeTarget = transform();
    gameObject()->set_name(nodeName + kRunning);
    Log::Info("Mission step: " + nodeName, gameObject());
    if (isParent) {
        if (isParallel) {
            // The count is read afresh: a child's start may change the children.
            for (int i = 0; i < transform()->childCount(); ++i)
                StartStep(transform()->GetChild(i)->gameObject()->GetComponent<MissionNode>());
        } else if (transform()->childCount() > 0) {
            StartStep(transform()->GetChild(0)->gameObject()->GetComponent<MissionNode>());
        }
    }
    if (isAutoComplete) MissionComplete();
}

void MissionNode::MissionComplete() {
    gameObject()->set_name(nodeName + kDone);
    // Cleared before the jump, because the jump can lead straight back and start this step again;
    // clearing it afterwards would switch off the new run.
    isActive = false;
    // A parent completes once a run: a second child that finishes after it would otherwise
    // complete it again and start its successor twice.
    if (isCompleteParent)
        if (MissionNode* group = ParentStep(); group && group->isActive) group->MissionComplete();
    MissionJump();
}

void MissionNode::MissionJump() {
    Transform* parent = transform()->parent();
    if (!parent) return;  // a step outside any level root has no siblings
    // The children of a parallel group all started with it: a jump to a sibling would only start
    // one again, so their chains end here and the group's completion carries the mission on.
    if (const MissionNode* group = ParentStep(); group && group->isParent && group->isParallel) return;
    // The index counts all children of the parent, from 0. At index 2 of 3, NEXT finds nothing and
    // BACK gives 1.
    const int index = transform()->GetSiblingIndex();
    const int count = parent->childCount();
    int next = -1;
    switch (jumpType) {
        case JumpType::NEXT:
            if (index + 1 < count) next = index + 1;
            break;
        case JumpType::BACK:
            if (index > 0) next = index - 1;
            break;
        case JumpType::JUMP:
            if (JumpTo < 0) {
                Log::Error(nodeName + ": JumpTo " + std::to_string(JumpTo) + " is negative; the chain ends here",
                           gameObject());
                return;
            }
            // A `JumpTo` at or past the end, such as 5 among 3 siblings, ends the chain without an
            // error.
            if (JumpTo < count) next = JumpTo;
            break;
    }
    if (next < 0) return;
    // If the chosen sibling has no `MissionNode`, `StartStep` receives null and the chain ends
    // quietly.
    StartStep(parent->GetChild(next)->gameObject()->GetComponent<MissionNode>());
}
