/*
 * Turns a screenshot's path into a decoded picture and a sprite over the whole of it. Load hands
 * back what the record already holds and goes through LoadTextureByIO only while no texture is
 * set. Dispose drops both references, so a later Load reads the file again.
 */
#include "tools/screenshot/ScreenshotData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "tools/screenshot/MobileScreenshotManager.h"

using namespace engine;

namespace MobileScreenshot {

const std::shared_ptr<ScreenshotData>& ScreenshotData::Empty() {
    static const std::shared_ptr<ScreenshotData> empty = std::make_shared<ScreenshotData>();
    return empty;
}

std::string ScreenshotData::shotFileName() const {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::shared_ptr<Sprite> ScreenshotData::Load(const MobileScreenshotManager* manager) {
    // This test comes before the file is looked at, so a loaded picture still shows after its file
    // is gone. Comparing the textures makes a sprite over a replaced texture be built anew.
    if (sprite && tex && sprite->texture == tex) return sprite;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (!tex) tex = LoadTextureByIO(path, manager ? manager->screenshotTargetSize : Vector2(1920, 1080));
    if (!tex) return sprite;
    sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                            Vector2(0.5f, 0.5f));
    return sprite;
}

std::shared_ptr<Texture> ScreenshotData::LoadTextureByIO(const std::string& path, const Vector2&) {
    // Decoding gives the texture the image's own size, so the size asked for only matters to
    // an empty file; the picture is made by the decoder.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Screenshot could not be read: " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture::Decode(bytes, path);
    // A placeholder counts as a failure, so it is never kept in tex and a later Load tries the
    // file again.
    if (!t || t->isPlaceholder) {
        Log::Error("Screenshot does not decode: " + path);
        return nullptr;
    }
    return t;
}

void ScreenshotData::Dispose() {
    sprite.reset();
    tex.reset();
}

}  // namespace MobileScreenshot
