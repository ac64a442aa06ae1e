/*
 * Resolves a font path to a regular and an optional bold face. The catalogue is tried first, then
 * the default font, and for the default itself the system's own files. Font objects share faces
 * through a cache keyed by file.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/FontFace.h"

namespace engine {

namespace {

const std::vector<std::string> kFontExtensions = {".ttf", ".otf"};

// One face per file, shared by every font asset that uses it (fallbacks included).
std::shared_ptr<ui::FontFace> FaceFromFile(const std::filesystem::path& file, const std::string& name) {
    // Weak pointers let a face be freed with its last font, after which the file is read again. A
    // cached face keeps the name it was first loaded under, and failed loads are not remembered.
    static std::map<std::string, std::weak_ptr<ui::FontFace>> faces;
    std::string key = file.string();
    if (auto it = faces.find(key); it != faces.end())
        if (auto f = it->second.lock()) return f;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // The stream was opened at its end, so the position is the file size.
    std::streamsize size = in.tellg();
    if (size <= 0) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    auto face = ui::FontFace::FromBytes(std::move(bytes), name);
    if (face) faces[key] = face;
    return face;
}

std::shared_ptr<ui::FontFace> FaceFromCatalogue(const std::string& path) {
    auto file = Resources::Find(path, kFontExtensions);
    return file ? FaceFromFile(*file, path) : nullptr;
}

// Where the font package puts the default face, for builds whose catalogue lacks the copy.
const char* kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kSystemDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

std::shared_ptr<Font> Font::LoadAsset(const std::string& path) {
    auto font = std::make_shared<Font>();
    font->regular_ = FaceFromCatalogue(path);
    if (font->regular_) {
        font->bold_ = Resources::Exists(path + "-Bold", kFontExtensions) ? FaceFromCatalogue(path + "-Bold") : nullptr;
        return font;
    }
    // The default must be handled before the general fallback below, which calls Default() and
    // would ask for the very asset being loaded.
    if (path == kDefaultPath) {
        Log::Warning(std::string("Font not found: ") + kDefaultPath + " (using the system copy)");
        font->regular_ = FaceFromFile(kSystemDefault, kDefaultPath);
        font->bold_ = FaceFromFile(kSystemDefaultBold, std::string(kDefaultPath) + "-Bold");
        font->fallback_ = true;
        if (!font->regular_) Log::Error("No font could be read: texts will not be drawn");
        return font;
    }
    Log::Warning("Font not found: " + path + " (using " + kDefaultPath + ")");
    auto def = Default();
    font->regular_ = def->regular_;
    font->bold_ = def->bold_;
    font->fallback_ = true;
    return font;
}

std::shared_ptr<Font> Font::Default() { return Resources::Load<Font>(kDefaultPath); }

}  // namespace engine
