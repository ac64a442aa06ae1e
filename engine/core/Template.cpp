#include "engine/core/Template.h"

#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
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

std::shared_ptr<Template> Template::FromJson(const json& j, const std::string& source) {
    auto t = std::make_shared<Template>();
    if (j.is_object() && j.contains("objects")) {
        const json& objs = j["objects"];
        if (!objs.is_array()) {
            Log::Warning(source + ": \"objects\" is not a list");
            return nullptr;
        }
        for (const auto& o : objs) t->roots.push_back(o);
        if (j.contains("scene") && j["scene"].is_string()) t->sceneName = j["scene"].get<std::string>();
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
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning(source + ": not valid JSON");
        return nullptr;
    }
    return FromJson(j, source);
}

std::shared_ptr<Template> Template::LoadAsset(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Template not found: " + path);
        return nullptr;
    }
    return Parse(*text, path);
}

namespace {

class Builder : public FieldReadContext {
public:
    explicit Builder(std::string src) { source = std::move(src); }

    std::vector<GameObject*> BuildRoots(const std::vector<json>& nodes, Transform* parent, Scene* scene, int depth) {
        std::vector<GameObject*> out;
        for (const auto& n : nodes)
            if (GameObject* g = BuildNode(n, parent, scene, depth)) out.push_back(g);
        top_ = out;
        return out;
    }

    Object* ResolveReference(const json& ref, const TypeInfo* wanted) override {
        GameObject* go = nullptr;
        if (ref.contains("id")) {
            ObjectId id{ref.value("id", 0u), ref.value("gen", 0u)};
            Object* o = Object::Resolve(id);
            if (!o) return nullptr;
            if (!wanted || o->GetType().IsA(*wanted)) return o;
            if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
            else go = dynamic_cast<GameObject*>(o);
        } else {
            std::string path = ref.value("ref", std::string());
            go = FindPath(path);
        }
        if (!go) return nullptr;
        std::string compName = ref.value("component", std::string());
        if (!compName.empty()) {
            const TypeInfo* t = TypeInfo::Find(compName);
            return t ? go->GetComponent(*t) : nullptr;
        }
        if (!wanted || wanted == &GameObject::StaticType() || !wanted->IsComponent()) return go;
        return go->GetComponent(*wanted);
    }

private:
    GameObject* FindPath(const std::string& path) {
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* g : top_) {
            if (g->name() != first) continue;
            if (slash == std::string::npos) return g;
            if (Transform* t = g->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    GameObject* BuildNode(const json& node, Transform* parent, Scene* scene, int depth) {
        if (!node.is_object()) {
            Warn("an object node must be a JSON object");
            return nullptr;
        }
        if (depth > 64) {
            Warn("templates nested too deeply (a template that contains itself?)");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) {
                Warn("\"template\" must be a catalogue path");
                return nullptr;
            }
            auto inner = Resources::Load<Template>(it->get<std::string>());
            if (!inner || inner->roots.empty()) return nullptr;
            Builder nested(it->get<std::string>());
            auto built = nested.BuildRoots({inner->roots.front()}, parent, scene, depth + 1);
            nested.RunDeferred();
            if (built.empty()) return nullptr;
            go = built.front();
        } else {
            const TypeInfo* transformType = nullptr;
            if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                for (const auto& c : *comps) {
                    const TypeInfo* t = c.is_object() ? TypeInfo::Find(c.value("type", std::string())) : nullptr;
                    if (t && t->IsA(Transform::StaticType())) transformType = t;
                }
            go = World::Get().CreateGameObject(node.value("name", std::string("GameObject")), scene, parent,
                                               transformType);
        }
        ApplyObjectFields(go, node);
        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) Warn("\"components\" must be a list");
            else
                for (const auto& c : *comps) AddComponentFromNode(go, c);
        }
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) Warn("\"children\" must be a list");
            else
                for (const auto& k : *kids) BuildNode(k, go->transform(), nullptr, depth + 1);
        }
        return go;
    }

    void ApplyObjectFields(GameObject* go, const json& node) {
        if (auto it = node.find("name"); it != node.end() && it->is_string()) go->set_name(it->get<std::string>());
        if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->set_tag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->set_layer(it->get<int>());
        Transform* t = go->transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p = t->localPosition();
            FieldCodec<Vector3>::Read(*it, p, *this);
            t->set_localPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion q = t->localRotation();
            FieldCodec<Quaternion>::Read(*it, q, *this);
            t->set_localRotation(q);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s = t->localScale();
            FieldCodec<Vector3>::Read(*it, s, *this);
            t->set_localScale(s);
        }
        if (auto it = node.find("active"); it != node.end() && it->is_boolean()) {
            // Components wait for the end of the batch, so this only sets the flags.
            go->SetActive(it->get<bool>());
        }
    }

    void AddComponentFromNode(GameObject* go, const json& c) {
        if (!c.is_object()) {
            Warn("a component entry must be a JSON object");
            return;
        }
        std::string typeName = c.value("type", std::string());
        const TypeInfo* type = TypeInfo::Find(typeName);
        if (!type || !type->IsComponent()) {
            Warn("unknown component type '" + typeName + "' on " + go->name());
            return;
        }
        Component* comp = nullptr;
        if (type->IsA(Transform::StaticType())) comp = go->transform();
        else {
            // A template instance may already carry the component: the entry then overrides its fields.
            if (c.value("merge", false)) comp = go->GetComponent(*type);
            if (!comp) comp = World::Get().AddComponent(go, *type);
        }
        if (!comp) return;
        if (auto it = c.find("enabled"); it != c.end() && it->is_boolean()) comp->set_enabled(it->get<bool>());
        if (auto fields = c.find("fields"); fields != c.end()) {
            if (!fields->is_object()) {
                Warn("\"fields\" of " + typeName + " must be an object");
                return;
            }
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                const FieldInfo* info = comp->GetType().FindField(f.key());
                if (!info) {
                    Warn("unknown field '" + f.key() + "' of " + typeName);
                    continue;
                }
                info->read(comp, f.value(), *this);
            }
        }
    }

    std::vector<GameObject*> top_;
};

class Serializer : public FieldWriteContext {
public:
    explicit Serializer(GameObject* root) : root_(root) {}

    json ReferenceTo(const Object* o) override {
        if (!o) return nullptr;
        const GameObject* go = dynamic_cast<const GameObject*>(o);
        const Component* comp = dynamic_cast<const Component*>(o);
        if (comp) go = comp->gameObject();
        if (go && go->transform()->IsChildOf(root_->transform())) {
            std::string path;
            for (const Transform* t = go->transform(); t; t = t->parent()) {
                path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
                if (t == root_->transform()) break;
            }
            json r = {{"ref", path}};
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
            if (&type == &Transform::StaticType() && type.AllFields().empty()) continue;
            json fields = json::object();
            for (const FieldInfo* f : type.AllFields()) fields[f->name] = f->write(c.get(), *this);
            json entry = {{"type", type.fullName()}, {"fields", fields}};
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

std::vector<GameObject*> BuildObjects(const Template& t, Transform* parent, Scene* scene) {
    World& w = World::Get();
    w.BeginBatch();
    Builder b(t.path().empty() ? t.sceneName : t.path());
    auto built = b.BuildRoots(t.roots, parent, scene, 0);
    b.RunDeferred();
    w.EndBatch();
    return built;
}

namespace {
GameObject* InstantiateTemplate(const Template& t, Transform* parent, const Vector3* pos, const Quaternion* rot) {
    if (t.roots.empty()) return nullptr;
    Template single;
    single.roots = {t.roots.front()};
    World& w = World::Get();
    w.BeginBatch();
    Builder b(t.path());
    auto built = b.BuildRoots(single.roots, parent, nullptr, 0);
    GameObject* go = built.empty() ? nullptr : built.front();
    // References are paths by the names in the file, so the root is renamed only afterwards.
    b.RunDeferred();
    if (go) {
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
    return InstantiateTemplate(*original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<Template>& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return InstantiateTemplate(*original, parent, &position, &rotation);
}

json SerializeObject(GameObject* object) {
    Serializer s(object);
    return s.Node(object);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Template t;
    t.roots = {SerializeObject(original)};
    Vector3 p = original->transform()->position();
    Quaternion r = original->transform()->rotation();
    // Without a parent the clone takes the original's world pose, like the original engine.
    return parent ? InstantiateTemplate(t, parent, nullptr, nullptr) : InstantiateTemplate(t, nullptr, &p, &r);
}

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
