#pragma once
// "Textures/...": surfaces of the world (road, grass, pavement, kerb, facades, water, sky, park
// zones, helipad) and particle pictures (fire, smoke, water spray, sparks, blob shadow, cloud).
// Surfaces marked tiling repeat without a seam.
#include <vector>

#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class WorldTexturePainter {
public:
    static void AddJobs(std::vector<ImageJob>& jobs);
};

}  // namespace assetgen
