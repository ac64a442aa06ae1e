#pragma once
// The lock display of a free ride on the title screen and the level map: the star price, the
// stars the player has (always 0: stars never unlock a mode) and, once the ride is unlocked, the
// tip that stays until the ride is first entered.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "framework/ports/ModeTypes.h"

class FreeModeLockInfo : public engine::MonoBehaviour {
    PR_TYPE(FreeModeLockInfo, engine::MonoBehaviour)
public:
    static constexpr const char* kFreeModeLockKey = "FreeModeLock";

    ModeTypes modeType = ModeTypes::FreeMode1;
    std::vector<engine::Handle<engine::Text>> destStarNumber, nowStarNumber;
    engine::Handle<engine::GameObject> StarNumberShowObj, UnlockTipObj;

    void Refresh();
    // False once "FreeModeLock" (default 1) is 0; true while the ride has a star price; else
    // clears "FreeModeLock" and reports false.
    bool FreeModelock();

    void Start() override { Refresh(); }
};
