// Materials: named properties, texture offset and scale, JSON templates, the stand-in for a
// missing one, shader rules, per-object copies and overrides, and renderers set up by templates.
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

// Checks materials against a temporary set of assets: tests write JSON and PNG files, load them by
// path without the extension, and compare the result with the values written. Other tests build
// materials and shaders directly, or go through mesh renderers to see which object owns a colour
// change. Pointer comparisons tell a shared object from a copy, and the fixture's log shows which
// warnings a load produced and how often.
class MaterialTest : public rendertest::AssetFolderTest {};

TEST_F(MaterialTest, NamedPropertiesWithTheOriginalDefaults) {
    Material m;
    EXPECT_EQ(m.shader()->name(), "Standard");
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Wetness"));
    // A colour that was never set reads as clear instead of failing, so HasProperty is the way to
    // tell "unset" from a stored clear colour.
    EXPECT_EQ(m.GetColor("_Wetness"), Color::clear());
    m.SetFloat("_Wetness", 0.25f);
    EXPECT_TRUE(m.HasProperty("_Wetness"));
    EXPECT_EQ(m.GetFloat("_Wetness"), 0.25f);

    m.set_mainTextureOffset(Vector2(0.5f, 0.25f));
    m.set_mainTextureScale(Vector2(2, 3));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    // Scale and offset share one vector, scale in x and y, offset in z and w: scale (2, 3) with
    // offset (0.5, 0.25) gives (2, 3, 0.5, 0.25).
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));
    EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2(1, 1));  // unknown textures: no scaling
}

TEST_F(MaterialTest, ShaderNamesDecideLightingBlendingAndQueue) {
    struct Case {
        const char* name;
        bool lit;
        BlendMode blend;
        int queue;
    };
    // Lighting and blending are independent: the transparent diffuse shader is both lit and
    // blended. In these rows the queue follows the blend mode, 2000 for opaque and 3000 for alpha
    // or additive.
    const Case cases[] = {
        {"Standard", true, BlendMode::Opaque, 2000},
        {"Legacy Shaders/Diffuse", true, BlendMode::Opaque, 2000},
        {"Unlit/Texture", false, BlendMode::Opaque, 2000},
        {"Unlit/Transparent", false, BlendMode::AlphaBlend, 3000},
        {"Legacy Shaders/Transparent/Diffuse", true, BlendMode::AlphaBlend, 3000},
        {"Sprites/Default", false, BlendMode::AlphaBlend, 3000},
        {"Particles/Additive", false, BlendMode::Additive, 3000},
        {"Mobile/Particles/Alpha Blended", false, BlendMode::AlphaBlend, 3000},
    };
    for (const Case& c : cases) {
        auto s = Shader::Find(c.name);
        // Finding a name twice gives the same shader object, so shaders can be compared by
        // pointer.
        EXPECT_EQ(s, Shader::Find(c.name));
        EXPECT_EQ(s->lit(), c.lit) << c.name;
        EXPECT_EQ(s->blendMode(), c.blend) << c.name;
        EXPECT_EQ(s->renderQueue(), c.queue) << c.name;
    }
    Material m(Shader::Find("Standard"));
    // Standard is opaque at queue 2000, yet a queue of 3100 set on the material alone makes it
    // count as transparent.
    m.set_renderQueue(3100);
    EXPECT_TRUE(m.IsTransparent());
}

TEST_F(MaterialTest, LoadsFromAJsonTemplate) {
    // The texture must exist before the material naming it is loaded, or a warning would break the
    // empty log expected at the end.
    WriteAsset("CarTex/paint.png", Texture::Solid(4, 4, Color::blue())->EncodeToPNG());
    WriteAsset("Materials/CarPaint.json", R"({"shader": "Legacy Shaders/Diffuse", "color": "#FF000080",
        "mainTexture": "CarTex/paint", "mainTextureOffset": [0.1, 0.2], "mainTextureScale": [4, 2],
        "renderQueue": 2450, "floats": {"_Glossiness": 0.9}, "colors": {"_EmissionColor": [0.1, 0.2, 0.3]}})");
    auto m = Resources::Load<Material>("Materials/CarPaint");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->isPlaceholder);
    EXPECT_EQ(m->path(), "Materials/CarPaint");
    EXPECT_EQ(m->shader()->name(), "Legacy Shaders/Diffuse");
    // The last hex pair is alpha: 80 is 128 of 255. Comparing as bytes avoids the inexact float
    // 128/255.
    EXPECT_EQ(static_cast<Color32>(m->color()), Color32(255, 0, 0, 128));
    EXPECT_EQ(m->mainTexture(), Resources::Load<Texture>("CarTex/paint"));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(m->mainTextureScale(), Vector2(4, 2));
    EXPECT_EQ(m->renderQueue(), 2450);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.9f);
    // A colour array of three numbers gets alpha 1.
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(MaterialTest, MissingOrBrokenMaterialsWarnOnceAndShowMagenta) {
    // The first file is cut off and cannot be parsed, so it becomes a placeholder. The second
    // parses, so its bad entries are reported but the material stays a real one.
    WriteAsset("Materials/Broken.json", std::string("{\"shader\": "));
    WriteAsset("Materials/Odd.json", R"({"shader": "Standard", "sparkle": 3, "color": "not a colour"})");
    struct Case {
        const char* path;
        const char* warning;
        bool placeholder;
    };
    const Case cases[] = {
        {"Materials/Nope", "Material not found: Materials/Nope", true},
        {"Materials/Broken", "Materials/Broken: not valid JSON; a placeholder material is used", true},
        {"Materials/Odd", "Materials/Odd: unknown material key 'sparkle'", false},
    };
    for (const Case& c : cases) {
        auto m = Resources::Load<Material>(c.path);
        // The repeated load must add no second warning; the count of 1 below covers both calls.
        Resources::Load<Material>(c.path);
        ASSERT_TRUE(m) << c.path;
        EXPECT_EQ(m->isPlaceholder, c.placeholder) << c.path;
        if (c.placeholder) EXPECT_EQ(m->color(), Color::magenta());
        EXPECT_EQ(log.Count(c.warning), 1) << c.path;
    }
    // The bad colour value is reported separately from the unknown key.
    EXPECT_EQ(log.Count("Materials/Odd: not a colour: \"not a colour\""), 1);
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopyAndSharedStaysUntouched) {
    WriteAsset("Materials/Red.json", R"({"color": [1, 0, 0]})");
    auto shared = Resources::Load<Material>("Materials/Red");
    auto* a = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    auto* b = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    // Both renderers start on the same object, so a colour written to it through one would show on
    // the other.
    a->set_sharedMaterial(shared);
    b->set_sharedMaterial(shared);
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(own->path(), "Materials/Red");
    own->set_color(Color::green());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The first call to material() also puts the copy in the renderer's own slot, so
    // sharedMaterial() now returns the copy here while the other renderer keeps the loaded one.
    EXPECT_EQ(a->sharedMaterial(), own);
}

TEST_F(MaterialTest, TemplatesGiveMeshMaterialsAndAColourOverrideThatClonesKeep) {
    WriteAsset("Materials/Red.json", R"({"color": [1, 0, 0]})");
    WriteAsset("Props/Kerb.json", R"({"name": "Kerb", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Primitive/Cylinder"}},
        {"type": "MeshRenderer", "fields": {"material": "Materials/Red", "color": [0, 1, 0], "sortingOrder": 2}}]})");
    GameObject* go = Instantiate(Resources::Load<Template>("Props/Kerb"));
    auto* filter = go->GetComponent<MeshFilter>();
    auto* renderer = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    EXPECT_EQ(filter->sharedMesh(), PrimitiveMeshes::Shared(PrimitiveType::Cylinder));
    EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("Materials/Red"));
    // The template's "color" lands in the renderer's property block, not in the material: the red
    // material is still the shared loaded object, and green applies to this renderer alone.
    EXPECT_EQ(renderer->propertyBlock().GetColor("_Color"), Color::green());
    EXPECT_EQ(renderer->sortingOrder, 2);

    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(), filter->sharedMesh());
    // Cloning a live object keeps the same material objects instead of copying them, and carries
    // the override along.
    EXPECT_EQ(copied->sharedMaterials(), renderer->sharedMaterials());
    EXPECT_EQ(copied->propertyBlock().GetColor("_Color"), Color::green());

    // New primitives use the default material, which clones find again by its path.
    GameObject* cube = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube);
    GameObject* cubeCopy = Instantiate(cube);
    EXPECT_EQ(cubeCopy->GetComponent<MeshRenderer>()->sharedMaterial(), Material::Default());
    EXPECT_EQ(log.Lines().size(), 0u);
}
