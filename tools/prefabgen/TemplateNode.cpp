/*
 * Builds a template node as a JSON object whose setters return the node, so calls chain. Repeating
 * a plain setter overwrites its value, while components and children are appended in call order.
 */
#include "tools/prefabgen/TemplateNode.h"


namespace prefabgen {

TemplateNode::TemplateNode(std::string name) { node_["name"] = std::move(name); }

TemplateNode& TemplateNode::Tag(const std::string& tag) {
    node_["tag"] = tag;
    return *this;
}

TemplateNode& TemplateNode::Layer(int layer) {
    node_["layer"] = layer;
    return *this;
}

TemplateNode& TemplateNode::Active(bool active) {
    node_["active"] = active;
    return *this;
}

TemplateNode& TemplateNode::Position(Vec3 p) {
    node_["position"] = Array(p);
    return *this;
}

TemplateNode& TemplateNode::Rotation(Vec3 euler) {
    node_["rotation"] = Array(euler);
    return *this;
}

TemplateNode& TemplateNode::Scale(Vec3 s) {
    node_["scale"] = Array(s);
    return *this;
}

TemplateNode& TemplateNode::Instance(const std::string& templatePath) {
    node_["template"] = templatePath;
    return *this;
}

TemplateNode& TemplateNode::Component(const std::string& type, nlohmann::json fields) {
    nlohmann::json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    // On the first call "components" is a new null value, which push_back turns into an array.
    node_["components"].push_back(std::move(c));
    return *this;
}

// Appends two components, so a second call adds another pair instead of replacing the first. An
// empty material or colour leaves its key out.
TemplateNode& TemplateNode::Mesh(const std::string& primitive, const std::string& material,
                                 const std::string& colour) {
    Component("MeshFilter", {{"mesh", "Primitive/" + primitive}});
    nlohmann::json renderer = nlohmann::json::object();
    if (!material.empty()) renderer["material"] = material;
    if (!colour.empty()) renderer["color"] = colour;
    return Component("MeshRenderer", renderer);
}

// Copies the child's JSON as it stands: finish the child first, as later changes to it don't reach
// the parent.
TemplateNode& TemplateNode::Child(const TemplateNode& child) {
    node_["children"].push_back(child.json());
    return *this;
}

// The path is stored unchecked, so renaming a node means updating the paths that name it.
nlohmann::json TemplateNode::Ref(const std::string& path, const std::string& component) {
    nlohmann::json r = {{"ref", path}};
    if (!component.empty()) r["component"] = component;
    return r;
}

nlohmann::json TemplateNode::Array(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace prefabgen
