/*
 * Builds materials from code or JSON and keeps their properties seeded with defaults for the
 * shader in use. LoadAsset reads and parses the text, then hands it to FromJson, which applies the
 * keys through the ordinary setters. Where either step fails, LoadAsset returns a magenta
 * placeholder, so its callers get a material and not null. A texture's offset and scale share one
 * vector, so each setter reads it, replaces its own half and writes it back.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/core/JsonRead.h"

namespace engine {
namespace {

// Reads field values outside a template; references are not allowed in materials.
class MaterialReadContext : public FieldReadContext {
public:
    Object* ResolveReference(const nlohmann::json&, const TypeInfo*) override { return nullptr; }
};

// LoadAsset compares against the same path that Default() requests, so the two must stay in step.
const std::string kDefaultPath = "Default-Material";

}  // namespace

Material::Material() : Material(Shader::Find("Standard")) {}

// The shader must be in place before the seeding runs, which asks it whether it is lit.
Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::Find("Standard")) {
    SeedShaderDefaults();
}

// Fills in only what is missing, so values already set survive a change of shader. Nothing is
// removed either: going from a lit to an unlit shader leaves "_Glossiness" behind.
void Material::SeedShaderDefaults() {
    if (!properties_.HasColor("_Color")) properties_.SetColor("_Color", Color::white());
    // A null entry still counts as present, so HasProperty("_MainTex") is true for a material
    // without a texture.
    if (!properties_.HasTexture("_MainTex")) properties_.SetTexture("_MainTex", nullptr);
    if (!properties_.HasVector("_MainTex_ST")) properties_.SetVector("_MainTex_ST", Vector4(1, 1, 0, 0));
    if (shader_->lit()) {
        if (!properties_.HasFloat("_Glossiness")) properties_.SetFloat("_Glossiness", 0.5f);
        if (!properties_.HasFloat("_Metallic")) properties_.SetFloat("_Metallic", 0.0f);
        if (!properties_.HasColor("_EmissionColor")) properties_.SetColor("_EmissionColor", Color::black());
    }
}

// Null is ignored because renderQueue() and the seeding dereference shader_.
void Material::set_shader(std::shared_ptr<Shader> s) {
    if (!s) return;
    shader_ = std::move(s);
    SeedShaderDefaults();
}

void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
    // The fallback is scale 1, offset 0, so setting an offset on a texture with no vector yet does
    // not shrink its scale to 0. With (2, 2, 0, 0) stored, an offset of (0.5, 0) gives (2, 2, 0.5,
    // 0).
    Vector4 st = properties_.GetVector(name + "_ST", Vector4(1, 1, 0, 0));
    properties_.SetVector(name + "_ST", Vector4(st.x, st.y, offset.x, offset.y));
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    Vector4 st = properties_.GetVector(name + "_ST", Vector4(1, 1, 0, 0));
    return Vector2(st.z, st.w);
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
    Vector4 st = properties_.GetVector(name + "_ST", Vector4(1, 1, 0, 0));
    properties_.SetVector(name + "_ST", Vector4(scale.x, scale.y, st.z, st.w));
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    Vector4 st = properties_.GetVector(name + "_ST", Vector4(1, 1, 0, 0));
    return Vector2(st.x, st.y);
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& path) {
    // The default material needs no file, but an asset that exists under this path takes
    // precedence.
    if (path == kDefaultPath && !Resources::Exists(path)) return std::make_shared<Material>();
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Material not found: " + path);
        return Placeholder();
    }
    if (ContentTooDeep(*text, path)) return Placeholder();
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning(path + ": not valid JSON; a placeholder material is used");
        return Placeholder();
    }
    auto m = FromJson(j, path);
    return m ? m : Placeholder();
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& source) {
    if (!j.is_object()) {
        Log::Warning(source + ": a material must be a JSON object");
        return nullptr;
    }
    MaterialReadContext ctx;
    ctx.source = source;
    std::string shaderName = "Standard";
    if (auto it = j.find("shader"); it != j.end()) FieldCodec<std::string>::Read(*it, shaderName, ctx);
    // Created before the loop so that the constructor's defaults are in place first and the keys
    // below overwrite them.
    auto m = std::make_shared<Material>(Shader::Find(shaderName));

    auto readTexture = [&](const nlohmann::json& v) -> std::shared_ptr<Texture> {
        std::shared_ptr<Texture> t;
        FieldCodec<std::shared_ptr<Texture>>::Read(v, t, ctx);
        return t;
    };
    // nlohmann::json visits object keys in sorted order, not file order. "colors" therefore comes
    // after "color", and a "_Color" entry in it wins; in the same way "textures" can override
    // "mainTexture".
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "shader") continue;
        if (key == "color") {
            Color c = Color::white();
            FieldCodec<Color>::Read(v, c, ctx);
            m->set_color(c);
        } else if (key == "mainTexture") {
            m->set_mainTexture(readTexture(v));
        } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
            Vector2 s = key == "mainTextureScale" ? Vector2(1, 1) : Vector2(0, 0);
            FieldCodec<Vector2>::Read(v, s, ctx);
            if (key == "mainTextureScale") m->set_mainTextureScale(s);
            else m->set_mainTextureOffset(s);
        } else if (key == "renderQueue") {
            int q = -1;
            FieldCodec<int>::Read(v, q, ctx);
            m->set_renderQueue(q);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            // A group of the wrong type is skipped with a warning; the rest of the material still
            // loads.
            if (!v.is_object()) {
                ctx.Warn("\"" + key + "\" must be an object of named values");
                continue;
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                if (key == "colors") {
                    Color c;
                    FieldCodec<Color>::Read(p.value(), c, ctx);
                    m->SetColor(p.key(), c);
                } else if (key == "floats") {
                    float f = 0;
                    FieldCodec<float>::Read(p.value(), f, ctx);
                    m->SetFloat(p.key(), f);
                } else {
                    m->SetTexture(p.key(), readTexture(p.value()));
                }
            }
        } else {
            ctx.Warn("unknown material key '" + key + "'");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::Default() { return Resources::Load<Material>(kDefaultPath); }

// Made in code, so it needs no material file. Each call returns a new object, so changing one
// placeholder leaves the others alone.
std::shared_ptr<Material> Material::Placeholder() {
    auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    m->set_color(Color::magenta());
    m->isPlaceholder = true;
    return m;
}

}  // namespace engine
