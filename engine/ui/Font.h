#pragma once
// A font asset: a TrueType file from the catalogue ("Fonts/DejaVuSans" is Fonts/DejaVuSans.ttf).
// Its bold face is the file named with "-Bold" beside it when there is one; otherwise bold text
// is drawn twice, slightly offset. A missing font logs one warning naming it and falls back to
// Fonts/DejaVuSans.
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

namespace ui {
class FontFace;
}

class Font : public Asset {
public:
    static constexpr const char* kDefaultPath = "Fonts/DejaVuSans";

    static std::shared_ptr<Font> LoadAsset(const std::string& path);
    // Fonts/DejaVuSans, loaded once.
    static std::shared_ptr<Font> Default();

    // The regular face; nullptr only when no font at all could be read.
    ui::FontFace* face() const { return regular_.get(); }
    // The bold face, nullptr when the family has none.
    ui::FontFace* boldFace() const { return bold_.get(); }
    // True when this font stands in for a missing one.
    bool isFallback() const { return fallback_; }

private:
    std::shared_ptr<ui::FontFace> regular_;
    std::shared_ptr<ui::FontFace> bold_;
    bool fallback_ = false;
};

}  // namespace engine
