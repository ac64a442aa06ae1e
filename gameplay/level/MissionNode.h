#pragma once
// A mission step. Steps are siblings in the order the player meets them; a step may be a parent
// whose children run one after another or all at once. A step starts, does its work, completes,
// and on completing starts a sibling by its jump rule. Progress shows in the object's name:
// nodeName, then "--Running...", then "--Done".
#include <string>
#include <utility>
#include <vector>

#include "gameplay/level/EasyPrefabExData.h"

class MissionNode : public EasyPrefabExData {
    PR_TYPE(MissionNode, EasyPrefabExData)
public:
    enum class JumpType { NEXT = 0, BACK = 1, JUMP = 2 };

    bool isParent = false;          // starting it starts its children
    bool isParallel = false;        // with isParent: all children at once, else the first only
    bool isAutoComplete = false;    // completes as soon as it has started
    bool isCompleteParent = false;  // completing it completes the parent step too
    std::string nodeName;
    bool isActive = false;          // from start to completion
    JumpType jumpType = JumpType::NEXT;
    int JumpTo = 0;                 // sibling index for JUMP

    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;

    virtual void MissionInit();
    virtual void MissionStart();
    virtual void MissionComplete();
    void MissionJump();

    void Start() override;

    static constexpr const char* kRunning = "--Running...";
    static constexpr const char* kDone = "--Done";

protected:
    // Starts another step unless it is already inside its own MissionStart further up this call:
    // a loop of steps that complete at once would otherwise recurse without end.
    void StartStep(MissionNode* step);
    // The step of the parent object, if the parent is a step (a group); none at the top level.
    MissionNode* ParentStep() const;

private:
    bool starting_ = false;
};

PR_ENUM_NAMES(MissionNode::JumpType, "NEXT", "BACK", "JUMP")
template <>
inline constexpr const char* kExDataTypeName<MissionNode::JumpType> = "MissionNode+JumpType";
