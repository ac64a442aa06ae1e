#pragma once
namespace engine {

// How a tween with several loops plays them.
enum class LoopType {
    Restart = 0,      // each loop starts again from the start value
    Yoyo = 1,         // every other loop plays backwards
    Incremental = 2,  // each loop continues from where the last one ended
};

}  // namespace engine
