#pragma once
// Fly-to targets: the coin counter and other counters that reward pops fly to, and the layer
// the shared dialogs are placed under ("FWindow"). One list for the whole program, shared by
// every scene; a target is listed while it is enabled, the one enabled last wins.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/EnumNames.h"

class FinalPosition : public engine::MonoBehaviour {
    PR_TYPE(FinalPosition, engine::MonoBehaviour)
public:
    enum class PositionType {
        Money = 0,
        Gold = 1,
        Hp = 2,
        LevelTime = 3,
        ChallengeTime = 4,
        Score = 5,
        Bullet = 6,
        Gun = 7,
        None = 8,
        Oil = 9,
        FWindow = 10,
        CheckPoints = 11,
        TokenKeys = 12,
    };
    static constexpr const char* kWindowObjectName = "FWindow";

    PositionType positionType = PositionType::Money;

    // Each target at most once.
    static void AddToList(FinalPosition* target);
    static void RemoveFromList(FinalPosition* target);
    // Scans from the last entry to the first: the first one still alive of that type, or null.
    static FinalPosition* GetFinalPosition(PositionType type);
    // The registered FWindow target's transform, else the scene object named "FWindow", else null.
    static engine::Transform* GetFWindow();
    static const std::vector<engine::Handle<FinalPosition>>& positionList() { return positionList_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Handle<FinalPosition>> positionList_;
};

PR_ENUM_NAMES(FinalPosition::PositionType, "Money", "Gold", "Hp", "LevelTime", "ChallengeTime", "Score", "Bullet",
                 "Gun", "None", "Oil", "FWindow", "CheckPoints", "TokenKeys")
