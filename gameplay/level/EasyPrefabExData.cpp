#include "gameplay/level/EasyPrefabExData.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"

using namespace engine;
using nlohmann::json;

PR_REGISTER(EasyPrefabExData) {
    type.Field("dataList", &EasyPrefabExData::dataList);
}

std::string EasyPrefabExData::TrimPiece(const std::string& s) { return Trim(s); }

void EasyPrefabExData::GetExData() { dataList.clear(); }

namespace {

// Field reads from extra data resolve no references.
class ExDataReadContext : public FieldReadContext {
public:
    Object* ResolveReference(const json&, const TypeInfo*) override { return nullptr; }
};
class ExDataWriteContext : public FieldWriteContext {
public:
    json ReferenceTo(const Object*) override { return nullptr; }
};

enum class ValueKind { Integer, Float, Boolean, Text, Other };

ValueKind KindOf(const json& j) {
    if (j.is_boolean()) return ValueKind::Boolean;
    if (j.is_number_integer()) return ValueKind::Integer;
    if (j.is_number_float()) return ValueKind::Float;
    if (j.is_string()) return ValueKind::Text;
    return ValueKind::Other;
}

// The entry's value as the JSON the field codecs read; nullopt when it does not parse.
template <class T>
std::optional<json> ScalarJson(const std::string& text) {
    if (auto v = ExDataText<T>::Parse(text)) return json(*v);
    return std::nullopt;
}
template <class T>
std::optional<json> ListJson(const std::string& text) {
    auto list = EasyPrefabExData::StringToList<T>(text, [](const std::string& s) { return ExDataText<T>::Parse(s); });
    if (!list) return std::nullopt;
    json a = json::array();
    for (const T& v : *list) a.push_back(v);
    return a;
}

struct Conversion {
    bool known = false;  // a type the reader handles
    bool isList = false;
    ValueKind kind = ValueKind::Other;
    std::optional<json> value;
};

Conversion Convert(const EasyPrefabsStringData& e) {
    const std::string& t = e.type;
    if (t == "System.Boolean") return {true, false, ValueKind::Boolean, ScalarJson<bool>(e.value)};
    if (t == "System.Single") return {true, false, ValueKind::Float, ScalarJson<float>(e.value)};
    if (t == "System.Int32") return {true, false, ValueKind::Integer, ScalarJson<int>(e.value)};
    if (t == "System.String") return {true, false, ValueKind::Text, json(e.value)};
    if (t == "List.System.Boolean") return {true, true, ValueKind::Boolean, ListJson<bool>(e.value)};
    if (t == "List.System.Single") return {true, true, ValueKind::Float, ListJson<float>(e.value)};
    if (t == "List.System.Int32") return {true, true, ValueKind::Integer, ListJson<int>(e.value)};
    return {};
}

// Sets the field only when the value's type is the field's own:
// a float is not taken by an integer field, nor a number by a flag. The field's current value
// (as the registry writes it) tells its type; an empty list is checked by reading the new list
// and writing it back.
bool Assign(EasyPrefabExData* self, const FieldInfo& field, const Conversion& c) {
    ExDataWriteContext out;
    ExDataReadContext in;
    json current = field.write(self, out);
    if (!c.isList) {
        if (KindOf(current) != c.kind) return false;
        field.read(self, *c.value, in);
        return true;
    }
    if (!current.is_array()) return false;
    if (!current.empty()) {
        if (KindOf(current.front()) != c.kind) return false;
        field.read(self, *c.value, in);
        return true;
    }
    field.read(self, *c.value, in);
    json back = field.write(self, out);
    bool same = back.size() == c.value->size();
    for (size_t i = 0; same && i < back.size(); ++i) same = KindOf(back[i]) == c.kind && back[i] == (*c.value)[i];
    if (!same) field.read(self, current, in);
    return same;
}

}  // namespace

void EasyPrefabExData::SetExData(const std::vector<EasyPrefabsStringData>& list) {
    GameObject* go = gameObject();
    for (const EasyPrefabsStringData& e : list) {
        const FieldInfo* field = GetType().FindField(e.Name);
        if (!field) {
            Log::Info(go->name() + " didn't have a field :(" + e.Name + ")", go);
            continue;
        }
        Conversion c = Convert(e);
        if (!c.known) continue;  // enumerations and other types: the owning class reads them
        if (!c.value || !Assign(this, *field, c))
            Log::Error(go->name() + " -> Field Name " + e.Name + " Set Value Error  -> type " + e.type +
                           " ->value  " + e.value,
                       go);
    }
}
