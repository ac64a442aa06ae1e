#pragma once
// Chooses the level the play scene builds next, as the level map does and as the command line
// asks for before the first scene loads:
//
//   LevelChoice::SetCurrentLevel(7);   // the player's nowlevel := 7 (written at once)
//
// A level without a record is refused with an error naming it, and the current level stays.
class LevelChoice {
public:
    static bool SetCurrentLevel(int level);
};
