#pragma once
// One generated file as the manifest lists it.
#include <array>
#include <string>

namespace assetgen {

enum class AssetKind {
    Texture,       // a picture laid on 3-D surfaces or particles
    Sprite,        // a UI picture or icon
    SpriteBorder,  // the "<sprite>.sprite" sidecar with nine-slice borders
    Sound,         // a sound effect (one-shot or loop)
    Music,         // a music loop
    Records,       // the record defaults
};

const char* KindName(AssetKind kind);

struct GeneratedAsset {
    std::string path;  // catalogue path: the file's path without its last extension
    AssetKind kind = AssetKind::Texture;
    std::string file;  // path of the file under the output folder
    // Pictures.
    int width = 0, height = 0;
    bool tiles = false;  // repeats seamlessly in both directions
    // Sounds.
    double seconds = 0;
    bool loop = false;
    // Sidecars: left, bottom, right, top in pixels.
    std::array<int, 4> border{};
};

}  // namespace assetgen
