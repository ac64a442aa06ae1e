#pragma once
// The older static play configuration, set by the title screen and read by the level: the career
// (Normal) or a free-ride task mode (Treasure_hunt), and which free ride. It follows the current
// mode: ModeInfo keeps it in step whenever the mode is written, and the level rule once more when
// a level starts, so a run started straight into a level agrees with the stored mode.
#include "framework/ports/ModeTypes.h"

enum class GameMode { Normal = 0, Treasure_hunt = 1 };
enum class FreeModeClasee { Free_Car = 0, Free_Plane = 1 };

class GameConfiguration {
public:
    static GameMode gameMode() { return gameMode_; }
    static void set_gameMode(GameMode m) { gameMode_ = m; }
    static FreeModeClasee freeMode() { return freeMode_; }
    static void set_freeMode(FreeModeClasee m) { freeMode_ = m; }

    static GameMode GetGameMode() { return gameMode_; }
    static FreeModeClasee GetFreeMode() { return freeMode_; }
    static void ChangeGameMode(GameMode m) { gameMode_ = m; }
    static void ChangeFreeMode(FreeModeClasee m) { freeMode_ = m; }
    static bool isNormalMode() { return gameMode_ == GameMode::Normal; }
    static int GetNowUnLockStar() { return 0; }
    // True exactly when the player record has both free rides unlocked (then it also writes its
    // ModeUnlock = 1); SetUnlockMode marks both and ModeUnlock on the record. The record is
    // reached through the mode holder (ModeInfo), which the meta game registers.
    static bool GetModeUnlockState();
    static void SetUnlockMode();

    // Normal for the career; Treasure_hunt with Free_Car for free mode 1 and Free_Plane for free
    // mode 2. Values outside the three modes change nothing.
    static void AgreeWithMode(ModeTypes mode);

    // Kept from the configuration; nothing reads them.
    static constexpr int TreasureRewardMoney = 2000;
    static constexpr int CheckPointRewardMoney = 500;
    static constexpr int OilConsume = 10;
    static constexpr int NeedUnlockStar = 36;
    static constexpr const char* ModeUnlock = "modeunlock";

private:
    static inline GameMode gameMode_ = GameMode::Normal;
    static inline FreeModeClasee freeMode_ = FreeModeClasee::Free_Plane;
};
