#pragma once
// Draws every picture and synthesises every sound the game needs, writes them under the output
// folder and lists them in the manifest. Recipes are independent, so they run on all cores; the
// files do not depend on the order they finish in.
#include <string>
#include <vector>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/GeneratedAsset.h"
#include "tools/assetgen/ImageJob.h"
#include "tools/assetgen/OutputFolder.h"
#include "tools/assetgen/SoundJob.h"

namespace assetgen {

class MediaGenerator {
public:
    static std::vector<ImageJob> ImageJobs(const ContentTables& tables);
    static std::vector<SoundJob> SoundJobs();

    struct Parts {
        bool images = true;
        bool sounds = true;
        bool manifest = true;  // also lists the record defaults
    };
    // Returns false, with a message on stderr, when a file could not be written or a recipe
    // produced nothing. Files a previous manifest listed that are no longer made are removed.
    static bool Run(const ContentTables& tables, const OutputFolder& folder, Parts parts,
                    std::vector<GeneratedAsset>* written = nullptr);
};

}  // namespace assetgen
