#pragma once
// One saved screenshot: its file and, once loaded, its picture and a sprite over the whole of it.
// Records are shared (the manager's list, the gallery and its page elements hold the same ones);
// two records are equal when their paths are (case-sensitive), and none equals only none.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace MobileScreenshot {

class MobileScreenshotManager;

class ScreenshotData {
public:
    ScreenshotData() = default;
    explicit ScreenshotData(std::string filePath) : path(std::move(filePath)) {}

    std::shared_ptr<engine::Texture> tex;
    std::shared_ptr<engine::Sprite> sprite;
    std::string path;

    // A shared record without a path.
    static const std::shared_ptr<ScreenshotData>& Empty();

    // The part of the path after its last separator; the whole path when it has none.
    std::string shotFileName() const;
    // The sprite over the picture, loading the file when the record has no picture yet; none when
    // there is no file or it does not decode.
    std::shared_ptr<engine::Sprite> Load(const MobileScreenshotManager* manager);
    // Reads and decodes a JPEG or PNG file; null (with a log line) when it cannot be read or decoded.
    static std::shared_ptr<engine::Texture> LoadTextureByIO(const std::string& path, const engine::Vector2& size);
    // Lets go of the picture and the sprite.
    void Dispose();

    static bool IsNullOrEmpty(const ScreenshotData* data) { return !data || data->path.empty(); }
    static bool IsNullOrEmpty(const std::shared_ptr<ScreenshotData>& data) { return IsNullOrEmpty(data.get()); }
    static bool Same(const ScreenshotData* a, const ScreenshotData* b) {
        if (!a || !b) return a == b;
        return a->path == b->path;
    }
};

using ScreenshotRecord = std::shared_ptr<ScreenshotData>;

inline bool operator==(const ScreenshotData& a, const ScreenshotData& b) { return a.path == b.path; }

}  // namespace MobileScreenshot
