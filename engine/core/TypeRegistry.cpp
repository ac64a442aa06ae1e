/*
 * Keeps one process-wide table of type records, so code can find a class, its methods and its
 * fields by name. Records arrive through Register, which PR_REGISTER triggers during static
 * initialisation, and each is filed under its dotted full name and, where that is free, its short
 * name. Lookups on a record climb the base_ chain, so a derived class answers for what its bases
 * registered. The table holds plain pointers and never frees a record.
 */
#include "engine/core/TypeRegistry.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// byName can hold two keys for one record, short and full. The vector also keeps records that lost
// a name clash, so All still lists them.
struct Registry {
    std::unordered_map<std::string, TypeInfo*> byName;
    std::vector<TypeInfo*> all;
};
// Built on first use because static initialisers in other source files call Register in no fixed
// order. It is never deleted, so lookups during process exit still work.
Registry& Types() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

namespace detail {
// "Orvix::Widget::UITween" gives "UITween"; a name without "::" comes back whole.
std::string ShortTypeName(const std::string& qualified) {
    auto pos = qualified.rfind("::");
    return pos == std::string::npos ? qualified : qualified.substr(pos + 2);
}
// "Orvix::Widget::UITween" becomes "Orvix.Widget.UITween", while "engine::Transform" loses its
// prefix and becomes "Transform". Register therefore treats such an engine type as unqualified.
std::string DottedTypeName(const std::string& qualified) {
    std::string out;
    for (size_t i = 0; i < qualified.size(); ++i) {
        if (qualified.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += qualified[i];
        }
    }
    // "engine." is the platform layer's own namespace, not part of the game's type names.
    if (out.rfind("engine.", 0) == 0) out = out.substr(7);
    return out;
}
uint32_t ComputeCallbackMask(bool update, bool lateUpdate, bool fixedUpdate) {
    return (update ? kCallsUpdate : 0u) | (lateUpdate ? kCallsLateUpdate : 0u) | (fixedUpdate ? kCallsFixedUpdate : 0u);
}
}  // namespace detail

TypeInfo::TypeInfo(std::string qualifiedName, const TypeInfo* base)
    : name_(detail::ShortTypeName(qualifiedName)), fullName_(detail::DottedTypeName(qualifiedName)), base_(base) {}

// Compares addresses, not names, so a class must have a single record; the static inside
// StaticType provides that.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// The nearest class wins, so a method registered again in a derived class hides the base's entry.
const MethodInfo* TypeInfo::FindMethod(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->methods_.find(name);
        if (it != t->methods_.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

// Walks up to the root, then reads the chain backwards. A name registered in both base and derived
// class appears twice, the derived one later.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields_) out.push_back(&f);
    return out;
}

void TypeInfo::Register(TypeInfo* info) {
    Registry& r = Types();
    r.all.push_back(info);
    // An unqualified type takes its name from a namespaced one registered earlier.
    if (info->name_ == info->fullName_) {
        auto existing = r.byName.find(info->name_);
        if (existing != r.byName.end() && existing->second->fullName_ != info->fullName_) {
            // Only the short key changes hands. The namespaced type stays reachable because its
            // own registration also stored its full name.
            existing->second = info;
            return;
        }
    }
    // emplace leaves an existing entry alone, so on a clash the earlier record stays.
    auto [it, inserted] = r.byName.emplace(info->fullName_, info);
    if (!inserted && it->second != info)
        Log::Warning("Two types registered under the name '" + info->fullName_ + "'; the first one is kept");
    if (info->name_ == info->fullName_) return;
    // A short name belongs to the type of that unqualified name when there is one
    // (UITween over Orvix.Widget.UITween); namespaced types are always found by their full name.
    auto shortIt = r.byName.find(info->name_);
    // Of two namespaced types with the same short name, the first registered keeps it.
    if (shortIt == r.byName.end()) r.byName.emplace(info->name_, info);
}

const TypeInfo* TypeInfo::Find(const std::string& name) {
    Registry& r = Types();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    auto& a = Types().all;
    return std::vector<const TypeInfo*>(a.begin(), a.end());
}

}  // namespace engine
