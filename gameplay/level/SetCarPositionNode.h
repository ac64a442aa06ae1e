#pragma once
// The first step of a level: spawns the player's car or helicopter at this step's pose, hands it
// to the level rule and completes, which starts the rest of the mission. It starts itself.
#include <string>

#include "engine/core/GameObject.h"
#include "gameplay/level/MissionNode.h"

class SetCarPositionNode : public MissionNode {
    PR_TYPE(SetCarPositionNode, MissionNode)
public:
    engine::Handle<engine::GameObject> view;       // hidden at initialisation
    bool isLand = false;                           // a helicopter starts landed
    bool haveParkTable = false;                    // shows parkTable
    engine::Handle<engine::GameObject> parkTable;  // a starting platform
    bool isLoad = false;                           // the vehicle was created
    bool isCar = false;                            // a car; otherwise a helicopter
    std::string vehicle;                           // a car the level brings ("car4"); empty: the player's own
    engine::Handle<engine::GameObject> nowcar;     // the spawned vehicle

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void SetCarPosition();
    void showTip();

    static constexpr const char* kFirstEnterFreemodeKey = "firstEnterFreemode";

private:
    // Whether `vehicle` is the one a placement step of the other kind in this level spawned.
    bool PlacedBySiblingOfOtherKind(engine::GameObject* vehicle) const;
};
