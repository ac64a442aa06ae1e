#pragma once
// A shader and its named properties ("_Color", "_MainTex" with its offset and scale, floats...).
// Catalogue assets are JSON templates, "Materials/Red.json":
//   {"shader": "Standard", "color": [1, 0, 0] or "#FF0000", "mainTexture": "CarTex/car1",
//    "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1], "renderQueue": 3000,
//    "colors": {"_EmissionColor": [0, 0, 0]}, "floats": {"_Glossiness": 0.5}, "textures": {"_BumpMap": "..."}}
// A missing or broken one logs one warning and gives a magenta stand-in.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/AssetSerial.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    // "Standard", white.
    Material();
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy (what MeshRenderer::material() hands out); it keeps the source material's catalogue path.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> s);

    // "_Color"
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    // "_MainTex"
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& v) { SetTextureScale("_MainTex", v); }

    void SetColor(const std::string& name, const Color& c) { properties_.SetColor(name, c); }
    // Missing colours read as clear black.
    Color GetColor(const std::string& name) const { return properties_.GetColor(name); }
    void SetFloat(const std::string& name, float v) { properties_.SetFloat(name, v); }
    float GetFloat(const std::string& name) const { return properties_.GetFloat(name); }
    void SetInt(const std::string& name, int v) { properties_.SetInt(name, v); }
    int GetInt(const std::string& name) const { return properties_.GetInt(name); }
    void SetVector(const std::string& name, const Vector4& v) { properties_.SetVector(name, v); }
    Vector4 GetVector(const std::string& name) const { return properties_.GetVector(name); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { properties_.SetTexture(name, std::move(t)); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return properties_.GetTexture(name); }
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return properties_.Has(name); }
    const MaterialPropertyBlock& properties() const { return properties_; }

    // -1 uses the shader's queue.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    void set_renderQueue(int q) { renderQueue_ = q; }
    bool IsTransparent() const { return renderQueue() >= 2500; }

    // True for the stand-in made when a material was missing.
    bool isPlaceholder = false;
    // Unique per material (copies included), in creation order.
    uint64_t serial() const { return serial_.value(); }

    static std::shared_ptr<Material> LoadAsset(const std::string& path);
    // nullptr (with a warning naming `source`) when the JSON is not a material.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& source);
    // The material of new primitives: "Standard", white, catalogue path "Default-Material" (so
    // clones and saved objects refer to it). Shared; copy it before changing it.
    static std::shared_ptr<Material> Default();
    static std::shared_ptr<Material> Placeholder();

private:
    void SeedShaderDefaults();
    std::shared_ptr<Shader> shader_;
    MaterialPropertyBlock properties_;
    int renderQueue_ = -1;
    AssetSerial serial_;
};

}  // namespace engine
