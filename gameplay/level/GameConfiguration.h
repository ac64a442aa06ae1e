#pragma once
// The meta game's current play configuration, set by the title screen and read by the level:
// the career (Normal) or a free-ride task mode (Treasure_hunt), and which free ride.
// Kept here until the meta game's port takes it over.
enum class GameMode { Normal = 0, Treasure_hunt = 1 };
enum class FreeModeClasee { Free_Car = 0, Free_Plane = 1 };

class GameConfiguration {
public:
    static GameMode gameMode() { return gameMode_; }
    static void set_gameMode(GameMode m) { gameMode_ = m; }
    static FreeModeClasee freeMode() { return freeMode_; }
    static void set_freeMode(FreeModeClasee m) { freeMode_ = m; }

private:
    static inline GameMode gameMode_ = GameMode::Normal;
    static inline FreeModeClasee freeMode_ = FreeModeClasee::Free_Plane;
};
