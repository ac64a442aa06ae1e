#pragma once
// Walking the written templates' JSON in the town tests: a node's child by name.
#include <string>

#include <nlohmann/json.hpp>

namespace towntest {

// The direct child of `node` named `name`, or null.
inline const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const nlohmann::json& c : node["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

}  // namespace towntest
