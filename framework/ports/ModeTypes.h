#pragma once
// The play modes: the career and the two free rides. Stored under "ModeTypes".
enum class ModeTypes { LevelMode = 0, FreeMode1 = 1, FreeMode2 = 2 };
