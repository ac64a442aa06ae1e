#pragma once
// One stunt of the record store and its running chain: the objects hit so far, each within the
// keep time of the one before.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

struct StuntInfo {
    std::string stuntName;    // the event name that counts (the record's itemName)
    std::string stuntNameEn;  // the display name (the record's stuntName)
    int needTrigger = 1;
    int score = 0;
    std::vector<engine::Handle<engine::GameObject>> nowTriggers;
    int nowIndex = 0;
    float nowLeftTime = 0;
    bool isStunting = false;

    bool Contains(const engine::GameObject* target) const {
        for (const auto& h : nowTriggers)
            if (h.get() == target) return true;
        return false;
    }
    void Clear() {
        isStunting = false;
        nowTriggers.clear();
        nowIndex = 0;
        nowLeftTime = 0;
    }
};
