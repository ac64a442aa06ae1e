/*
 * Reads and writes a sprite renderer's colour by reflection. Find gets the component by type name;
 * Get and Set then look up its colour field and pass the value through JSON, so no renderer class
 * is needed at compile time.
 */
#include "framework/uikit/SpriteRendererColor.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Colours carry no references; these contexts only satisfy the field interface.
class ValueReadContext : public engine::FieldReadContext {
public:
    engine::Object* ResolveReference(const nlohmann::json&, const engine::TypeInfo*) override { return nullptr; }
};
class ValueWriteContext : public engine::FieldWriteContext {
public:
    nlohmann::json ReferenceTo(const engine::Object*) override { return nullptr; }
};

// Gives nullptr for a null component or a type without the field, which Get and Set turn into
// false.
const engine::FieldInfo* ColorField(const engine::Component* renderer) {
    if (!renderer) return nullptr;
    return renderer->GetType().FindField(SpriteRendererColor::kColorField);
}

}  // namespace

engine::Component* SpriteRendererColor::Find(const engine::GameObject* object) {
    if (!object || !engine::TypeInfo::Find(kTypeName)) return nullptr;
    return object->GetComponent(kTypeName);
}

bool SpriteRendererColor::Get(const engine::Component* renderer, engine::Color& out) {
    const engine::FieldInfo* field = ColorField(renderer);
    // Leaves before `out` is touched, so the caller's colour survives a failed call.
    if (!field) return false;
    ValueWriteContext write;
    nlohmann::json value = field->write(renderer, write);
    ValueReadContext read;
    read.source = "SpriteRenderer.color";
    engine::FieldCodec<engine::Color>::Read(value, out, read);
    return true;
}

bool SpriteRendererColor::Set(engine::Component* renderer, const engine::Color& value) {
    const engine::FieldInfo* field = ColorField(renderer);
    if (!field) return false;
    ValueWriteContext write;
    nlohmann::json j = engine::FieldCodec<engine::Color>::Write(value, write);
    ValueReadContext read;
    read.source = "SpriteRenderer.color";
    // The field's own reader stores the colour from the same codec's JSON form that Get decodes.
    field->read(renderer, j, read);
    return true;
}
