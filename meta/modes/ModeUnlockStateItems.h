#pragma once
// Shows, every frame, the items of each mode button's lock state: a button's unlocked items while
// it is unlocked and its locked items while it is locked, across several buttons; an item one
// button shows and another hides ends shown.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "meta/modes/ModeSelectBaseButton.h"

class ModeUnlockStateItems : public engine::MonoBehaviour {
    PR_TYPE(ModeUnlockStateItems, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<ModeSelectBaseButton>> modeList;
    std::vector<engine::Handle<engine::GameObject>> showItems, hideItems;

    void Refresh();
    void GetModeList();

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};
