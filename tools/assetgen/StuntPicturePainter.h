#pragma once
// "Stunts/Stunt1".."Stunts/Stunt8": the loading screen's stunt pictures, one a load in turn: a car
// over a ramp, through a ring of fire, after a chain of stars, onto crushable cars, through cones,
// into barrels and boxes, and through sky rings.
#include <string>
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class StuntPicturePainter {
public:
    static constexpr int kCount = 8;
    static std::string Path(int number);  // 1-based
    static void AddJobs(std::vector<ImageJob>& jobs);
    static Canvas Picture(int number);
};

}  // namespace assetgen
