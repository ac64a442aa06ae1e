/*
 * Writes and removes files below one root folder. A write fills a ".tmp" file beside the target
 * and then renames it over the target, so a failure part way leaves the earlier file as it was.
 */
#include "tools/assetgen/OutputFolder.h"

#include <fstream>

namespace assetgen {

namespace fs = std::filesystem;

bool OutputFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes, std::string& error) const {
    const fs::path target = root_ / relative;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a failed open, since the stream then stays in its failed state.
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // The stream was closed by the block above; Windows can refuse to rename an open file.
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool OutputFolder::Write(const std::string& relative, const std::string& text, std::string& error) const {
    return Write(relative, std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Errors are dropped, so a file already gone is no problem.
void OutputFolder::Remove(const std::string& relative) const {
    std::error_code ec;
    fs::remove(root_ / relative, ec);
}

}  // namespace assetgen
