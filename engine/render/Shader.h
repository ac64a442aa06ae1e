#pragma once
// A shader, by the names templates use ("Standard", "Unlit/Texture", "Particles/Additive"...).
// The renderers have one lit and one unlit program; a shader name only says which, how it blends
// and in which queue it draws:
//   unlit: names with "Unlit", "Sprites", "UI/", "Particles" or "Skybox";
//   transparent (alpha blended, queue 3000): names with "Transparent", "Alpha", "Fade", "Sprites",
//   "UI/" or "Particles"; additive: names with "Additive";
//   water: names with "Water": lit, and toward grazing views the surface turns to the
//   material's "_horizonColor" (where it meets the sky).
#include <memory>
#include <string>

namespace engine {

enum class BlendMode { Opaque, AlphaBlend, Additive };

class Shader {
public:
    explicit Shader(std::string name);
    // Every name gives a shader (the rules above); the same object for the same name.
    static std::shared_ptr<Shader> Find(const std::string& name);

    const std::string& name() const { return name_; }
    bool lit() const { return lit_; }
    bool water() const { return water_; }
    BlendMode blendMode() const { return blend_; }
    // 2000 opaque geometry, 3000 transparent.
    int renderQueue() const { return blend_ == BlendMode::Opaque ? 2000 : 3000; }

private:
    std::string name_;
    bool lit_ = true;
    bool water_ = false;
    BlendMode blend_ = BlendMode::Opaque;
};

}  // namespace engine
