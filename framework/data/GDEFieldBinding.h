/*
 * Turns a record class's field list into descriptors that can load its members in two steps:
 * LoadDefault sets a member from JSON, then LoadSaved overlays the preference value. GDEField
 * holds the pointer to the member, and the GDEFieldLoader specialisation for its type does the
 * conversion. Reference and list loaders call back into GDEDataExtensions::TryGetCustom, so
 * loading one record can load others. GDENestedLookupGuard counts that nesting in one counter
 * shared by all record types.
 */
#pragma once
// The field descriptors behind GDE_RECORD_FIELDS: how each kind of value is read from the
// defaults (with a type check) and from the saved data. Included by record source files only.
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEColor.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEValueTraits.h"

// References load their records while the referring record loads. The game's schemas nest one
// level deep; the cap only stops a malformed chain from recursing without end.
class GDENestedLookupGuard {
public:
    // Counts itself before TooDeep is asked, so the eighth nested lookup passes (8 > 8 is false)
    // and the ninth is refused.
    GDENestedLookupGuard() { ++Depth(); }
    ~GDENestedLookupGuard() { --Depth(); }
    GDENestedLookupGuard(const GDENestedLookupGuard&) = delete;
    GDENestedLookupGuard& operator=(const GDENestedLookupGuard&) = delete;
    bool TooDeep() const { return Depth() > kMaxDepth; }

    static constexpr int kMaxDepth = 8;

private:
    static int& Depth() {
        // One counter for all record classes, because a chain of references may pass through
        // several of them.
        static int depth = 0;
        return depth;
    }
};

// Left undefined, so a field of a type without a specialisation fails to compile.
template <class V>
struct GDEFieldLoader;

template <>
struct GDEFieldLoader<int> {
    static constexpr std::string_view kDescription = "an integer";
    static bool FromDefault(const nlohmann::json& j, int& out) {
        // Unsigned values come first because is_number_integer is true for them too, and one above
        // the int64_t range would turn negative in the second branch. For example, 3000000000
        // exceeds INT_MAX (2147483647) and is refused here. A number written as 2.0 is a float in
        // JSON and fails both tests.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT_MAX)) return false;
            out = static_cast<int>(v);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    static void FromSaved(const std::string& key, int& value) { value = engine::PlayerPrefs::GetInt(key, value); }
};

template <>
struct GDEFieldLoader<float> {
    static constexpr std::string_view kDescription = "a number";
    static bool FromDefault(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        const double v = j.get<double>();
        // The range is checked as a double, before narrowing: 1e39 is finite here but does not fit
        // a float. Whole numbers such as 5 are accepted, since is_number covers integers.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
        out = static_cast<float>(v);
        return true;
    }
    static void FromSaved(const std::string& key, float& value) { value = engine::PlayerPrefs::GetFloat(key, value); }
};

template <>
struct GDEFieldLoader<bool> {
    static constexpr std::string_view kDescription = "true or false";
    static bool FromDefault(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    // Only an exact 1 reads back as true.
    static void FromSaved(const std::string& key, bool& value) {
        // The current value goes in as 1 or 0, so it survives when nothing is saved under the key.
        value = engine::PlayerPrefs::GetInt(key, value ? 1 : 0) == 1;
    }
};

template <>
struct GDEFieldLoader<std::string> {
    static constexpr std::string_view kDescription = "a text";
    static bool FromDefault(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    static void FromSaved(const std::string& key, std::string& value) {
        value = engine::PlayerPrefs::GetString(key, value);
    }
};

template <>
struct GDEFieldLoader<GDEColor> {
    static constexpr std::string_view kDescription = "a colour [r, g, b] or [r, g, b, a]";
    static bool FromDefault(const nlohmann::json& j, GDEColor& out) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        // Alpha starts at 1, so [0.5, 0, 0] becomes the opaque colour 0.5, 0, 0, 1, although a
        // fresh GDEColor has alpha 0.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!GDEFieldLoader<float>::FromDefault(j[i], c[i])) return false;
        out = GDEColor{c[0], c[1], c[2], c[3]};
        return true;
    }
    static void FromSaved(const std::string& key, GDEColor& value) {
        const std::string saved = engine::PlayerPrefs::GetString(key, "");
        // Empty text means nothing is saved. Text that FromText cannot read is treated the same
        // way, and the default stays.
        if (saved.empty()) return;
        if (auto colour = GDEColor::FromText(saved)) value = *colour;
    }
};

template <class T>
struct GDEFieldLoader<std::shared_ptr<T>> {
    static constexpr std::string_view kDescription = "a record key";

    // A fresh lookup; the result is a record even on a miss (with the empty key).
    static std::shared_ptr<T> Lookup(const std::string& key) {
        // Lives until the function returns, so it also covers the references loaded inside
        // TryGetCustom.
        GDENestedLookupGuard guard;
        if (guard.TooDeep()) {
            engine::Log::Error(fmt::format("Reference to \"{0}\" nested too deeply; left empty", key));
            // Beyond the cap the result is null, unlike an ordinary miss, so code using a
            // reference has to allow for both.
            return nullptr;
        }
        std::shared_ptr<T> record;
        GDEDataExtensions::TryGetCustom<T>(key, record);
        return record;
    }
    static bool FromDefault(const nlohmann::json& j, std::shared_ptr<T>& out) {
        if (!j.is_string()) return false;
        // Only the JSON type decides the return value. An unknown key still returns true, leaves
        // an empty-key record in the field and is logged by the lookup.
        out = Lookup(j.get<std::string>());
        return true;
    }
    // A saved key that differs from the current reference's key becomes a fresh lookup. An empty
    // saved key (a reference that was cleared) keeps the current reference.
    static void FromSaved(const std::string& key, std::shared_ptr<T>& value) {
        const std::string current = GDEValueTraits<std::shared_ptr<T>>::KeyOf(value);
        // With the current key as the fallback, an unsaved reference compares equal below and
        // costs no second lookup.
        const std::string saved = engine::PlayerPrefs::GetString(key, current);
        if (saved != current && !saved.empty()) value = Lookup(saved);
    }
};

template <class T>
struct GDEFieldLoader<std::vector<std::shared_ptr<T>>> {
    using List = std::vector<std::shared_ptr<T>>;
    static constexpr std::string_view kDescription = "a list of record keys";

    // Keys whose lookup fails are left out, as in GetDataList.
    static void Append(const std::string& key, List& out) {
        auto record = GDEFieldLoader<std::shared_ptr<T>>::Lookup(key);
        if (!GDEDataExtensions::IsNullOrEmpty(record)) out.push_back(std::move(record));
    }
    static bool FromDefault(const nlohmann::json& j, List& out) {
        if (!j.is_array()) return false;
        // All elements are checked before the first lookup, so a mistyped list loads no records.
        for (const auto& element : j)
            if (!element.is_string()) return false;
        List list;
        for (const auto& element : j) Append(element.get<std::string>(), list);
        out = std::move(list);
        return true;
    }
    static void FromSaved(const std::string& key, List& value) {
        const std::string current = GDEValueTraits<List>::JoinedKeys(value);
        const std::string saved = engine::PlayerPrefs::GetString(key, current);
        // Unchanged keys keep the records already loaded from the defaults. An empty saved text
        // differs from a filled list and empties it, whereas a single reference ignores an empty
        // key.
        if (saved == current) return;
        List list;
        size_t start = 0;
        // Splits at commas and skips empty pieces. For "a,,b" start goes 0, 2, 3 and then 5, which
        // is past the size of 4 and ends the loop with "a" and "b".
        while (start <= saved.size()) {
            size_t comma = saved.find(',', start);
            if (comma == std::string::npos) comma = saved.size();
            if (comma > start) Append(saved.substr(start, comma - start), list);
            start = comma + 1;
        }
        value = std::move(list);
    }
};

// Field `member` of record class R, of value type V.
template <class R, class V>
class GDEField final : public GDEFieldDescriptor {
public:
    GDEField(std::string name, V R::*member) : GDEFieldDescriptor(std::move(name)), member_(member) {}

    std::string_view TypeDescription() const override { return GDEFieldLoader<V>::kDescription; }

    bool LoadDefault(IGDEData& record, const nlohmann::json& value) const override {
        // The cast is unchecked: the record must be an R, which holds when the descriptor comes
        // from that record's own Fields().
        V& field = static_cast<R&>(record).*member_;
        if (GDEFieldLoader<V>::FromDefault(value, field)) return true;
        // The loaders leave the field untouched on failure, so it is reset here to drop whatever
        // it held before.
        field = V{};
        return false;
    }

    void LoadSaved(IGDEData& record, const std::string& preferenceKey) const override {
        GDEFieldLoader<V>::FromSaved(preferenceKey, static_cast<R&>(record).*member_);
    }

private:
    V R::*member_;
};

// Deduces both the record class and the value type from the member pointer, so the field list need
// not pass the type on.
template <class R, class V>
std::unique_ptr<const GDEFieldDescriptor> MakeGDEField(const char* name, V R::*member) {
    return std::make_unique<GDEField<R, V>>(name, member);
}

// Takes the address of a private member, which is allowed because the macro expands inside
// Class::Fields(). That function keeps the list in a static, so it is built on the first call and
// shared by all records of the class.
#define GDE_FIELD_BINDING(Type, Name) fields.push_back(MakeGDEField(#Name, &ThisRecord::Name##_));

// Defines Class::Fields() from the class's field list.
#define GDE_RECORD_FIELDS(Class, FIELDS)                         \
    const GDEFieldList& Class::Fields() const {                  \
        static const GDEFieldList list = [] {                    \
            using ThisRecord = Class;                            \
            GDEFieldList fields;                                 \
            FIELDS(GDE_FIELD_BINDING)                            \
            return fields;                                       \
        }();                                                     \
        return list;                                             \
    }
