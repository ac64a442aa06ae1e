#pragma once
// A sound to generate: its catalogue path and the recipe that makes it.
#include <functional>
#include <string>

#include "tools/assetgen/SoundBuffer.h"

namespace assetgen {

struct SoundJob {
    std::string path;  // catalogue path, e.g. "Sounds/Buy"; the file is path + ".wav"
    bool loop = false;
    bool music = false;
    std::function<SoundBuffer()> make;
};

}  // namespace assetgen
