/*
 * Reads a shader's lighting, water and blending from parts of its name, and hands out one shared
 * object per name.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {
namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

Shader::Shader(std::string name) : name_(std::move(name)) {
    lit_ = !(Has(name_, "Unlit") || Has(name_, "Sprites") || Has(name_, "UI/") || Has(name_, "Particles") ||
             Has(name_, "Skybox"));
    water_ = Has(name_, "Water");
    // Additive is tested first so that "Particles/Additive" does not become alpha blended through
    // its "Particles" part. Matching is case-sensitive.
    if (Has(name_, "Additive")) blend_ = BlendMode::Additive;
    else if (Has(name_, "Transparent") || Has(name_, "Alpha") || Has(name_, "Fade") || Has(name_, "Sprites") ||
             Has(name_, "UI/") || Has(name_, "Particles"))
        blend_ = BlendMode::AlphaBlend;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Shader>>* shaders = new std::map<std::string, std::shared_ptr<Shader>>();
    // Indexing adds a null entry for a new name, which the next line fills; entries are never
    // removed.
    auto& s = (*shaders)[name];
    if (!s) s = std::make_shared<Shader>(name);
    return s;
}

}  // namespace engine
