#pragma once

// An NPC car drives (run), or is left to the physics after a bump (hit). pause is never entered.
enum class NpcCarState { run = 0, hit = 1, pause = 2 };
