#pragma once
// How each kind of field value compares and is written to the preference store: the two things a
// field setter needs. Loading lives with the field bindings (GDEFieldBinding.h).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEColor.h"

// A reference to another record, and a list of them. Identity matters: two lookups of the same key
// are two different references.
template <class T>
using GDERef = std::shared_ptr<T>;
template <class T>
using GDERefList = std::vector<std::shared_ptr<T>>;

// Getters hand scalars out by value and everything else by const reference.
template <class V>
using GDEGetterType = std::conditional_t<std::is_scalar_v<V>, V, const V&>;

template <class V>
struct GDEValueTraits;

template <>
struct GDEValueTraits<int> {
    static bool Equal(int a, int b) { return a == b; }
    static bool Write(const std::string& key, int v) { return engine::PlayerPrefs::SetInt(key, v); }
};

template <>
struct GDEValueTraits<float> {
    static bool Equal(float a, float b) { return a == b; }
    static bool Write(const std::string& key, float v) { return engine::PlayerPrefs::SetFloat(key, v); }
};

// Booleans are stored as the integers 1 and 0.
template <>
struct GDEValueTraits<bool> {
    static bool Equal(bool a, bool b) { return a == b; }
    static bool Write(const std::string& key, bool v) { return engine::PlayerPrefs::SetInt(key, v ? 1 : 0); }
};

template <>
struct GDEValueTraits<std::string> {
    static bool Equal(const std::string& a, const std::string& b) { return a == b; }
    static bool Write(const std::string& key, const std::string& v) { return engine::PlayerPrefs::SetString(key, v); }
};

template <>
struct GDEValueTraits<GDEColor> {
    static bool Equal(const GDEColor& a, const GDEColor& b) { return a == b; }
    static bool Write(const std::string& key, const GDEColor& v) {
        return engine::PlayerPrefs::SetString(key, v.ToText());
    }
};

// A reference is stored as the referenced record's key.
template <class T>
struct GDEValueTraits<std::shared_ptr<T>> {
    static bool Equal(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a.get() == b.get(); }
    static std::string KeyOf(const std::shared_ptr<T>& v) { return v ? v->Key() : std::string(); }
    static bool Write(const std::string& key, const std::shared_ptr<T>& v) {
        return engine::PlayerPrefs::SetString(key, KeyOf(v));
    }
};

// A list of references is stored as its keys joined by commas.
template <class T>
struct GDEValueTraits<std::vector<std::shared_ptr<T>>> {
    using List = std::vector<std::shared_ptr<T>>;
    static bool Equal(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].get() != b[i].get()) return false;
        return true;
    }
    static std::string JoinedKeys(const List& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            out += GDEValueTraits<std::shared_ptr<T>>::KeyOf(v[i]);
        }
        return out;
    }
    static bool Write(const std::string& key, const List& v) { return engine::PlayerPrefs::SetString(key, JoinedKeys(v)); }
};
