#pragma once
// "Sounds/...": the one-shot effects: UI clicks and chimes, rewards, jingles, countdown, horn,
// crashes, splashes, whooshes, explosions, cheers and calls for help.
#include <vector>

#include "tools/assetgen/SoundJob.h"

namespace assetgen {

class SoundEffects {
public:
    static void AddJobs(std::vector<SoundJob>& jobs);
};

}  // namespace assetgen
