#pragma once
// Named shader properties: colours, floats, vectors and textures. A material keeps one; a renderer
// may carry one more whose values override its materials' (per-object colours without copying
// materials). A texture's offset and scale live in the vector "<name>_ST" (scale x, y, offset x, y).
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetInt(const std::string& name, int v) { floats_[name] = static_cast<float>(v); }
    void SetVector(const std::string& name, const Vector4& v) { vectors_[name] = v; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }

    // Missing properties read as the fallback.
    Color GetColor(const std::string& name, const Color& fallback = Color(0, 0, 0, 0)) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    int GetInt(const std::string& name, int fallback = 0) const { return static_cast<int>(GetFloat(name, fallback)); }
    Vector4 GetVector(const std::string& name, const Vector4& fallback = Vector4()) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    bool HasVector(const std::string& name) const { return vectors_.count(name) > 0; }
    bool HasTexture(const std::string& name) const { return textures_.count(name) > 0; }
    bool Has(const std::string& name) const {
        return HasColor(name) || HasFloat(name) || HasVector(name) || HasTexture(name);
    }
    bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
