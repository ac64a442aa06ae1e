#pragma once
// Resource templates and scene files: JSON object trees. A template file is one object node; a
// scene file is {"scene": name, "objects": [nodes]}. A node:
//   {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (or [x, y, z, w]), "scale": [x, y, z],
//    "template": "Props/Door",            (optional: this node is an instance of that template)
//    "components": [{"type": "Door", "enabled": true, "fields": {"speed": 2}}],
//    "children": [nodes]}
// Field references inside a file are paths from its top: {"ref": "Door/Hinge", "component": "Hinge"}.
// A component entry whose type is a Transform subclass replaces the object's Transform.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Template : public Asset {
public:
    std::vector<nlohmann::json> roots;  // one for a template, any number for a scene
    std::string sceneName;              // set for scene files
    bool listed = false;                // the roots came from a scene's "objects" list
    std::string source;                 // what it was read from, for messages

    Template();
    ~Template() override;

    static std::shared_ptr<Template> LoadAsset(const std::string& path);
    // Parses a template or scene text; nullptr (with a warning naming `source`) when malformed.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& source);
    static std::shared_ptr<Template> FromJson(const nlohmann::json& j, const std::string& source);
};

// Builds live objects. Awake and OnEnable run once the whole tree exists and its references are
// resolved.
std::vector<GameObject*> BuildObjects(const Template& t, Transform* parent, Scene* scene);

GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones a live object through the field registry (registered fields are copied; references into
// the cloned tree point to the clones, others stay as they were).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// The object tree of a live object as a template node (what cloning copies).
nlohmann::json SerializeObject(GameObject* object);

}  // namespace engine
