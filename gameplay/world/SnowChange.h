#pragma once
// The play scene's snow holder: `Snows` are the three snow effects, 0 blizzard, 1 fast snow,
// 2 fluffy snow. At start it hides all three; each choice hides all and shows its own. A choice
// made before the holder started (both made in one frame) is kept: the start's hiding is skipped.
#include <vector>

#include "engine/core/MonoBehaviour.h"

class SnowChange : public engine::MonoBehaviour {
    PR_TYPE(SnowChange, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::GameObject>> Snows;

    void Start() override;
    void ChangeToNoSnow();
    void ChangeToBlizzardSnow() { Show(0); }
    void ChangeToFastSnow() { Show(1); }
    void ChangeToFluffySnow() { Show(2); }

private:
    void HideAll();
    void Show(size_t index);
    bool chosen_ = false;
};
