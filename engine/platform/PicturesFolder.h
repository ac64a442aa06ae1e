#pragma once
// The user's pictures folder, where the platform keeps pictures the player takes:
// `$XDG_PICTURES_DIR` when set, else `~/Pictures` ($HOME), else empty (no home to put it in).
// The folder may not exist yet; callers create what they need inside it.
#include <filesystem>

namespace engine {

std::filesystem::path UserPicturesFolder();

}  // namespace engine
