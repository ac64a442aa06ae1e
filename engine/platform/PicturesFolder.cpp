/*
 * Reads the environment afresh on each call; a variable set to empty text counts as not set.
 */
#include "engine/platform/PicturesFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserPicturesFolder() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures";
    return {};
}

}  // namespace engine
