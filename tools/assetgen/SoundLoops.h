#pragma once
// "Sounds/..." loops that play for as long as something runs: engine idle and rev, helicopter
// rotor, siren, tyre skid, water jet, fire, crowd. Every part of a loop repeats a whole number of
// times in its length and filters run as if the loop had been going round, so the end flows into
// the start without a click.
#include <vector>

#include "tools/assetgen/SoundJob.h"

namespace assetgen {

class SoundLoops {
public:
    static void AddJobs(std::vector<SoundJob>& jobs);
};

}  // namespace assetgen
