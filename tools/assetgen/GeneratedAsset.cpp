/*
 * Maps each asset kind to its fixed lower-case name.
 */
#include "tools/assetgen/GeneratedAsset.h"

namespace assetgen {

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture: return "texture";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::SpriteBorder: return "sprite-border";
        case AssetKind::Sound: return "sound";
        case AssetKind::Music: return "music";
        case AssetKind::Records: return "records";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new kind is missed.
    return "unknown";
}

}  // namespace assetgen
