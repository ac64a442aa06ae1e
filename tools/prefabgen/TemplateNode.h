#pragma once
// A small builder for template nodes (the object trees the game loads), so generated vehicles
// and worlds read as a list of parts rather than as raw JSON.
#include <string>

#include <nlohmann/json.hpp>

namespace prefabgen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

class TemplateNode {
public:
    explicit TemplateNode(std::string name);

    TemplateNode& Tag(const std::string& tag);
    TemplateNode& Layer(int layer);
    TemplateNode& Active(bool active);
    TemplateNode& Position(Vec3 p);
    TemplateNode& Rotation(Vec3 euler);
    TemplateNode& Scale(Vec3 s);
    // An instance of another template at this node.
    TemplateNode& Instance(const std::string& templatePath);
    TemplateNode& Component(const std::string& type, nlohmann::json fields = nlohmann::json::object());
    // A primitive mesh ("Cube", "Cylinder", ...) drawn with a material asset or a flat colour.
    TemplateNode& Mesh(const std::string& primitive, const std::string& material, const std::string& colour = "");
    TemplateNode& Child(const TemplateNode& child);

    const nlohmann::json& json() const { return node_; }

    // {"ref": path} (with a component type when given): a field pointing into the same file.
    static nlohmann::json Ref(const std::string& path, const std::string& component = "");
    static nlohmann::json Array(Vec3 v);

private:
    nlohmann::json node_;
};

}  // namespace prefabgen
