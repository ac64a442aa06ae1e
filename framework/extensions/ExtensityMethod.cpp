/*
 * Searches object trees for components by type name, tests layers, groups digits and orders names,
 * without keeping any state between calls. Both component searches resolve the name through
 * TypeByName and then share the recursive Collect, which either gathers every match or stops at
 * the first.
 */
#include "framework/extensions/ExtensityMethod.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace ExtensityMethodLibrary {
namespace {

// Appends to the caller's list in depth-first order, at most one component per object. With
// firstOnly the list must start empty, since a non-empty list is the signal to stop.
void Collect(GameObject* g, const TypeInfo& type, bool includeInactive, std::vector<Component*>& out, bool firstOnly) {
    if (!includeInactive && !g->activeInHierarchy()) return;
    if (Component* c = g->GetComponent(type)) {
        out.push_back(c);
        if (firstOnly) return;
    }
    for (Transform* child : g->transform()->children()) {
        Collect(child->gameObject(), type, includeInactive, out, firstOnly);
        // Ends the walk over the siblings once a deeper call has found the match.
        if (firstOnly && !out.empty()) return;
    }
}

const TypeInfo* TypeByName(const std::string& typeName) {
    if (typeName.empty()) {
        Log::Error(typeName + "is NUll");
        return nullptr;
    }
    return TypeInfo::Find(typeName);
}

}  // namespace

std::vector<Component*> ExtensityMethod::GetComponentsInChildren(GameObject* root, const std::string& typeName,
                                                                 bool includeInactive) {
    std::vector<Component*> out;
    const TypeInfo* type = TypeByName(typeName);
    // The name is resolved before the root is tested, so an empty name is logged even when there
    // is no root.
    if (!type || !root) return out;
    Collect(root, *type, includeInactive, out, false);
    return out;
}

Component* ExtensityMethod::GetComponentInChildren(GameObject* root, const std::string& typeName, bool includeInactive) {
    std::vector<Component*> out;
    const TypeInfo* type = TypeByName(typeName);
    if (!type || !root) return nullptr;
    Collect(root, *type, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

bool ExtensityMethod::IsInLayerMask(const GameObject* object, int layerMask) {
    if (!object) return false;
    // The remainder of a negative number is negative in C++, hence the second step: layer -1
    // becomes 31, and layer 35 becomes 3.
    int layer = ((object->layer() % 32) + 32) % 32;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Only the part before the last dot is grouped, and the sign of n is ignored. "1234567.5" with 3
// and "," gets commas at indices 4 and 1, giving "1,234,567.5". Index 0 is never visited, so "123"
// gets no leading separator.
std::string ExtensityMethod::ToSeparatedNumber(const std::string& text, int n, const std::string& separator) {
    if (n == 0) return text;
    int step = std::abs(n);
    auto dot = text.rfind('.');
    int p = dot == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(dot);
    std::string out = text;
    // Walking leftwards keeps the indices still to be visited valid after each insertion.
    for (int i = p - 1, c = 1; i >= 1; --i, ++c)
        if (c % step == 0) out.insert(static_cast<size_t>(i), separator);
    return out;
}

// Case breaks ties only after length, so "car" precedes "Car", yet "Car" precedes "car2". Digits
// are not read as numbers: "Car10" precedes "car2".
int ExtensityMethod::CompareNames(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        bool la = std::islower(static_cast<unsigned char>(a[i])), lb = std::islower(static_cast<unsigned char>(b[i]));
        if (la != lb) return la ? -1 : 1;
    }
    return 0;
}

}  // namespace ExtensityMethodLibrary
