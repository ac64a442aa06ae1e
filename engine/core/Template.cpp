/*
 * Turns JSON into live game objects and live objects back into JSON. Template reads a file into
 * root nodes, Builder makes objects, components and field values from them, and Serializer writes
 * the same node format, so a live object is cloned by serializing it and building the result. Each
 * build runs inside a World batch in a fixed order: build the nodes, run the deferred reads, end
 * the batch. References need the whole tree to exist, and components wait for the end of the
 * batch, so they start with their references set.
 */
#include "engine/core/Template.h"

#include <span>

#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Template::Template() = default;
Template::~Template() = default;
using nlohmann::json;

// Accepts two shapes. An object with an "objects" list is a scene with one root per entry; any
// other object is itself the single root, so {"name": "Door"} gives one root. Anything else gives
// null.
std::shared_ptr<Template> Template::FromJson(const json& j, const std::string& source) {
    auto t = std::make_shared<Template>();
    t->source = source;
    if (j.is_object() && j.contains("objects")) {
        const JsonSpot at(source);
        const json* objs = JsonMember(j, "objects", JsonKind::List, at);
        // An "objects" member that isn't a list fails the whole template instead of being read as
        // a single node.
        if (!objs) return nullptr;
        for (const auto& o : *objs) t->roots.push_back(o);
        t->listed = true;
        if (auto name = JsonText(j, "scene", at)) t->sceneName = *name;
        return t;
    }
    if (!j.is_object()) {
        Log::Warning(source + ": a template must be a JSON object");
        return nullptr;
    }
    t->roots.push_back(j);
    return t;
}

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& source) {
    json j;
    if (!ParseContentJson(text, source, j)) return nullptr;
    return FromJson(j, source);
}

// Returns null both for a missing file and for one that doesn't parse, each with its own message.
std::shared_ptr<Template> Template::LoadAsset(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Template not found: " + path);
        return nullptr;
    }
    return Parse(*text, path);
}

namespace {

// Builds the nodes of one file. A nested template gets a Builder of its own, so its references are
// looked up among its own roots and not among those of the file around it.
class Builder : public FieldReadContext {
public:
    // file_ copies the text first, as initializers run before the body; only then is it moved into
    // the base's `source`.
    explicit Builder(std::string src) : file_(src) { source = std::move(src); }

    // `listed`: the nodes come from a scene's "objects" list, so messages name them objects[i].
    // The nodes are read where they are (a template's roots are never copied to build them).
    std::vector<GameObject*> BuildRoots(std::span<const json> nodes, Transform* parent, Scene* scene, int depth,
                                        bool listed = false) {
        std::vector<GameObject*> out;
        const JsonSpot top(file_, listed ? "objects" : "");
        // A node that can't be built is left out and the others still are, so the result may be
        // shorter than the input.
        for (size_t i = 0; i < nodes.size(); ++i)
            if (GameObject* g = BuildNode(nodes[i], listed ? top.Index(i) : top, parent, scene, depth)) out.push_back(g);
        // FindPath searches this list, which is filled only here. Path references can therefore be
        // resolved only after BuildRoots, by RunDeferred.
        top_ = out;
        return out;
    }

    // A reference with members of the wrong type finds nothing; the codec then reports it as not
    // found, with its text, in one line.
    Object* ResolveReference(const json& ref, const TypeInfo* wanted) override {
        // Two forms are understood: "id" with "gen" names a live object directly, and "ref" gives
        // a path of names below the roots just built, with an optional "component".
        GameObject* go = nullptr;
        if (ref.contains("id")) {
            auto index = ref.find("id"), gen = ref.find("gen");
            if (!index->is_number_integer() || (gen != ref.end() && !gen->is_number_integer())) return nullptr;
            ObjectId id{JsonNumberAs<uint32_t>(*index), gen != ref.end() ? JsonNumberAs<uint32_t>(*gen) : 0u};
            Object* o = Object::Resolve(id);
            if (!o) return nullptr;
            // An object of another type than wanted still helps: the search goes on from its game
            // object, so the id of one component can lead to a sibling of the wanted type.
            if (!wanted || o->GetType().IsA(*wanted)) return o;
            if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
            else go = dynamic_cast<GameObject*>(o);
        } else {
            auto path = ref.find("ref");
            if (path == ref.end() || !path->is_string()) return nullptr;
            go = FindPath(path->get<std::string>());
        }
        if (!go) return nullptr;
        std::string compName;
        if (auto comp = ref.find("component"); comp != ref.end()) {
            if (comp->is_string()) compName = comp->get<std::string>();
            else Warn("reference " + ref.dump() + ": component: expected text, found " + JsonTypeName(*comp));
        }
        // A component named in the reference takes precedence over the field's type; an unknown
        // name finds nothing.
        if (!compName.empty()) {
            const TypeInfo* t = TypeInfo::Find(compName);
            return t ? go->GetComponent(*t) : nullptr;
        }
        // Without a component type to look for, the game object itself is the answer.
        if (!wanted || wanted == &GameObject::StaticType() || !wanted->IsComponent()) return go;
        return go->GetComponent(*wanted);
    }

private:
    GameObject* FindPath(const std::string& path) {
        auto slash = path.find('/');
        // For "Car/Body/Wheel" this is "Car", and Find below gets "Body/Wheel". Without a slash,
        // substr takes the whole path.
        std::string first = path.substr(0, slash);
        for (GameObject* g : top_) {
            if (g->name() != first) continue;
            if (slash == std::string::npos) return g;
            // When the rest isn't found under this root, the loop goes on, since another root may
            // have the same name.
            if (Transform* t = g->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    // Warns naming the file and the place in it.
    static void WarnAt(const JsonSpot& at, const std::string& message) { at.Warn(message); }

    // Makes one object and its descendants, either empty or from another template, then applies
    // the node's own fields, components and children on top. Returns null, and skips the whole
    // subtree, when the node can't be built.
    GameObject* BuildNode(const json& node, const JsonSpot& at, Transform* parent, Scene* scene, int depth) {
        if (!node.is_object()) {
            WarnAt(at, "an object node must be a JSON object");
            return nullptr;
        }
        // The depth grows through children and nested templates alike, so a template that contains
        // itself ends here instead of exhausting the stack. Roots start at 0 and level 64 is still
        // built.
        if (depth > 64) {
            WarnAt(at, "templates nested too deeply (a template that contains itself?)");
            return nullptr;
        }
        const std::optional<std::string> name = JsonText(node, "name", at);
        const json* comps = JsonMember(node, "components", JsonKind::List, at);
        GameObject* go = nullptr;
        if (const json* it = JsonMember(node, "template", JsonKind::Text, at)) {
            auto inner = Resources::Load<Template>(it->get<std::string>());
            if (!inner || inner->roots.empty()) return nullptr;
            Builder nested(it->get<std::string>());
            // Only the first root of the inner template is used, read in place while `inner` keeps
            // it alive.
            auto built = nested.BuildRoots(std::span<const json>(&inner->roots.front(), 1), parent, scene, depth + 1);
            // Must come before the renaming below, as the inner references use the names in their
            // own file.
            nested.RunDeferred();
            if (built.empty()) return nullptr;
            go = built.front();
            if (name) go->set_name(*name);
        } else {
            // An object gets its transform when it is created, so the component list is searched
            // first for an entry whose type is a Transform type. With several such entries the
            // last one decides.
            const TypeInfo* transformType = nullptr;
            if (comps)
                for (const auto& c : *comps) {
                    // Entries are checked, and warned about, when the components are added.
                    auto type = c.is_object() ? c.find("type") : c.end();
                    const TypeInfo* t =
                        type != c.end() && type->is_string() ? TypeInfo::Find(type->get<std::string>()) : nullptr;
                    if (t && t->IsA(Transform::StaticType())) transformType = t;
                }
            go = World::Get().CreateGameObject(name.value_or("GameObject"), scene, parent, transformType);
        }
        // Comes after a nested template is built, so the values in this node override the
        // template's.
        ApplyObjectFields(go, node, at);
        if (comps)
            for (size_t i = 0; i < comps->size(); ++i) AddComponentFromNode(go, (*comps)[i], at.Member("components").Index(i));
        // These are added to the children a nested template brought along; they don't replace
        // them.
        if (const json* kids = JsonMember(node, "children", JsonKind::List, at))
            for (size_t i = 0; i < kids->size(); ++i)
                BuildNode((*kids)[i], at.Member("children").Index(i), go->transform(), nullptr, depth + 1);
        return go;
    }

    // Reads one value through its codec with the codec's warnings naming the place in the file.
    template <class F>
    void ReadAt(const JsonSpot& at, F&& read) {
        // Saved and restored so that a read inside another read gives the outer one its place
        // back. `at` is often a temporary, so the pointer must not stay set after the call.
        const JsonSpot* saved = spot;
        spot = &at;
        read();
        spot = saved;
    }

    // A key that is absent changes nothing, so an instance of a template keeps the template's tag,
    // layer, pose and active flag unless the node gives its own.
    void ApplyObjectFields(GameObject* go, const json& node, const JsonSpot& at) {
        if (auto tag = JsonText(node, "tag", at)) go->set_tag(*tag);
        if (const json* layer = JsonMember(node, "layer", JsonKind::Integer, at)) go->set_layer(JsonNumberAs<int>(*layer));
        Transform* t = go->transform();
        if (auto it = node.find("position"); it != node.end()) {
            // Starts from the current value, so whatever the codec doesn't write stays as it was.
            Vector3 p = t->localPosition();
            ReadAt(at.Member("position"), [&] { FieldCodec<Vector3>::Read(*it, p, *this); });
            t->set_localPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion q = t->localRotation();
            ReadAt(at.Member("rotation"), [&] { FieldCodec<Quaternion>::Read(*it, q, *this); });
            t->set_localRotation(q);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s = t->localScale();
            ReadAt(at.Member("scale"), [&] { FieldCodec<Vector3>::Read(*it, s, *this); });
            t->set_localScale(s);
        }
        // Components wait for the end of the batch, so this only sets the flags.
        if (auto active = JsonBool(node, "active", at)) go->SetActive(*active);
    }

    void AddComponentFromNode(GameObject* go, const json& c, const JsonSpot& at) {
        if (!c.is_object()) {
            WarnAt(at, "a component entry must be a JSON object");
            return;
        }
        if (c.contains("type") && !c["type"].is_string()) {
            JsonMember(c, "type", JsonKind::Text, at);  // names the wrong type; the entry is left out
            return;
        }
        std::string typeName = JsonText(c, "type", at).value_or(std::string());
        const TypeInfo* type = TypeInfo::Find(typeName);
        if (!type || !type->IsComponent()) {
            WarnAt(at, "unknown component type '" + typeName + "' on " + go->name());
            return;
        }
        Component* comp = nullptr;
        // The object already has its transform, so the entry only fills in that one's fields.
        if (type->IsA(Transform::StaticType())) comp = go->transform();
        else {
            // A template instance may already carry the component: the entry then overrides its fields.
            if (JsonBool(c, "merge", at).value_or(false)) comp = go->GetComponent(*type);
            // Without "merge" an entry adds a new component even if the object has one of that
            // type; with "merge" and none present, one is added as well.
            if (!comp) comp = World::Get().AddComponent(go, *type);
        }
        if (!comp) return;
        if (auto enabled = JsonBool(c, "enabled", at)) comp->set_enabled(*enabled);
        if (c.contains("fields")) {
            const json* fields = JsonMember(c, "fields", JsonKind::Object, at);
            if (!fields) return;
            const JsonSpot fieldsAt = at.Member("fields");
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                // Looked up in the component's actual type. An unknown name is reported and the
                // remaining fields are still read.
                const FieldInfo* info = comp->GetType().FindField(f.key());
                if (!info) {
                    WarnAt(fieldsAt, "unknown field '" + f.key() + "' of " + typeName);
                    continue;
                }
                ReadAt(fieldsAt.Member(f.key()), [&] { info->read(comp, f.value(), *this); });
            }
        }
    }

    std::string file_;
    std::vector<GameObject*> top_;
};

// Writes an object tree in the node format that Builder reads. The root marks the border between
// references written as paths and references written as ids.
class Serializer : public FieldWriteContext {
public:
    explicit Serializer(GameObject* root) : root_(root) {}

    json ReferenceTo(const Object* o) override {
        if (!o) return nullptr;
        const GameObject* go = dynamic_cast<const GameObject*>(o);
        const Component* comp = dynamic_cast<const Component*>(o);
        if (comp) go = comp->gameObject();
        // A target inside the tree is written as a path, so a clone's field points to the clone's
        // own part. One outside keeps its id and generation, so the clone refers to the same live
        // object as the original.
        if (go && go->transform()->IsChildOf(root_->transform())) {
            std::string path;
            for (const Transform* t = go->transform(); t; t = t->parent()) {
                // Built from the target upwards: "Wheel", then "Body/Wheel", then
                // "Car/Body/Wheel". It starts with the root's name because FindPath compares the
                // first part with the roots.
                path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
                if (t == root_->transform()) break;
            }
            json r = {{"ref", path}};
            // Names the exact type, so that reading it back doesn't depend on the type of the
            // field alone.
            if (comp) r["component"] = comp->GetType().fullName();
            return r;
        }
        return json{{"id", o->id().index}, {"gen", o->id().generation}};
    }

    json Node(GameObject* go) {
        Transform* t = go->transform();
        json n = {{"name", go->name()},
                  {"tag", go->tag()},
                  {"layer", go->layer()},
                  {"active", go->activeSelf()},
                  {"position", {t->localPosition().x, t->localPosition().y, t->localPosition().z}},
                  {"rotation", {t->localRotation().x, t->localRotation().y, t->localRotation().z, t->localRotation().w}},
                  {"scale", {t->localScale().x, t->localScale().y, t->localScale().z}}};
        json comps = json::array();
        for (auto& c : go->components()) {
            const TypeInfo& type = c->GetType();
            // A plain Transform without fields adds nothing to the pose written above. A derived
            // transform type is written, because BuildNode picks the transform to create from this
            // entry.
            if (&type == &Transform::StaticType() && type.AllFields().empty()) continue;
            json fields = json::object();
            // The serializer passes itself as the context, so object fields come back to
            // ReferenceTo.
            for (const FieldInfo* f : type.AllFields()) fields[f->name] = f->write(c.get(), *this);
            json entry = {{"type", type.fullName()}, {"fields", fields}};
            // Written only when false; without the member the reader leaves the component's state
            // alone.
            if (!c->enabled()) entry["enabled"] = false;
            comps.push_back(entry);
        }
        n["components"] = comps;
        json kids = json::array();
        for (Transform* k : t->children()) kids.push_back(Node(k->gameObject()));
        n["children"] = kids;
        return n;
    }

private:
    GameObject* root_;
};

}  // namespace

namespace {
// Gives the name used in warnings: the asset path, else the source given at parsing, else the
// scene name.
std::string SourceName(const Template& t) {
    if (!t.path().empty()) return t.path();
    return t.source.empty() ? t.sceneName : t.source;
}
}  // namespace

std::vector<GameObject*> BuildObjects(const Template& t, Transform* parent, Scene* scene) {
    World& w = World::Get();
    w.BeginBatch();
    Builder b(SourceName(t));
    // One Builder takes all roots, so objects in one root can refer to objects in another.
    auto built = b.BuildRoots(t.roots, parent, scene, 0, t.listed);
    b.RunDeferred();
    w.EndBatch();
    return built;
}

namespace {
// Builds only the first root. A null `pos` or `rot` leaves that part of the pose as the template
// gives it.
GameObject* InstantiateTemplate(const Template& t, Transform* parent, const Vector3* pos, const Quaternion* rot) {
    // Taking front() of an empty vector below would be undefined.
    if (t.roots.empty()) return nullptr;
    World& w = World::Get();
    w.BeginBatch();
    Builder b(SourceName(t));
    auto built = b.BuildRoots(std::span<const json>(&t.roots.front(), 1), parent, nullptr, 0, t.listed);
    GameObject* go = built.empty() ? nullptr : built.front();
    // References are paths by the names in the file, so the root is renamed only afterwards.
    b.RunDeferred();
    if (go) {
        // "Car" becomes "Car(Clone)". Name and pose are set before the batch ends, so components
        // already see them when they start.
        go->set_name(go->name() + "(Clone)");
        if (pos) go->transform()->set_position(*pos);
        if (rot) go->transform()->set_rotation(*rot);
    }
    w.EndBatch();
    return go;
}
}  // namespace

GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    // Held here: the build reads the template in place, and a field the build sets may have
    // been what held it.
    const std::shared_ptr<Template> keep = original;
    return InstantiateTemplate(*keep, parent, nullptr, nullptr);
}

// The given pose is applied to the clone after it is placed under `parent`, and it replaces the
// one in the template.
GameObject* Instantiate(const std::shared_ptr<Template>& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    const std::shared_ptr<Template> keep = original;
    return InstantiateTemplate(*keep, parent, &position, &rotation);
}

// References to objects within `object` come out as paths, others as ids of live objects, so the
// latter mean something only while those objects exist.
json SerializeObject(GameObject* object) {
    Serializer s(object);
    return s.Node(object);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    // A local template is enough, because the build and its deferred reads are finished before
    // InstantiateTemplate returns.
    Template t;
    t.roots = {SerializeObject(original)};
    // Used only without a parent. Under a parent the serialized local pose applies, so a source at
    // local (1, 0, 0) gives a clone at (1, 0, 0) relative to the new parent.
    Vector3 p = original->transform()->position();
    Quaternion r = original->transform()->rotation();
    // Without a parent the clone takes its source's world pose.
    return parent ? InstantiateTemplate(t, parent, nullptr, nullptr) : InstantiateTemplate(t, nullptr, &p, &r);
}

// Clones a live object like the overload above, but the given pose applies with or without a
// parent.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Template t;
    t.roots = {SerializeObject(original)};
    return InstantiateTemplate(t, parent, &position, &rotation);
}

}  // namespace engine
