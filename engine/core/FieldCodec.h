#pragma once
// Reading and writing serialised fields as JSON values, by field type. Scenes, templates, level
// extra data and cloning all go through these codecs. Another layer adds codecs for its own value
// types by specialising FieldCodec<T> (declared in FieldContext.h). This header brings in the whole
// JSON library: source files include it (every file that registers fields does), headers do not.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldContext.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

const TypeInfo& TypeOfGameObject();

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, FieldReadContext& ctx) {
        if (j.is_number()) out = JsonNumberAs<T>(j);
        else if (j.is_boolean()) out = j.get<bool>() ? T(1) : T(0);
        else ctx.Warn("expected a number, got " + j.dump());
    }
    static nlohmann::json Write(const T& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, FieldReadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number()) out = j.get<double>() != 0;
        else ctx.Warn("expected true or false, got " + j.dump());
    }
    static nlohmann::json Write(const bool& v, FieldWriteContext&) { return v; }
};

namespace detail {
// Reads a member name or number of a named enumeration; warns through ctx otherwise.
std::optional<long long> ReadNamedEnum(const nlohmann::json& j, const std::vector<EnumMember>& members,
                                       FieldReadContext& ctx);
}

// Enumerations: a number; an enumeration with PR_ENUM_NAMES also takes a member name and is
// written by name.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, FieldReadContext& ctx) {
        if constexpr (NamedEnum<T>) {
            if (auto v = detail::ReadNamedEnum(j, EnumNames<T>::Members(), ctx)) out = static_cast<T>(*v);
        } else {
            if (j.is_number_integer()) out = static_cast<T>(JsonNumberAs<int>(j));
            else ctx.Warn("expected an enumeration number, got " + j.dump());
        }
    }
    static nlohmann::json Write(const T& v, FieldWriteContext&) {
        if constexpr (NamedEnum<T>) return EnumName(v);
        else return static_cast<int>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, FieldReadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else if (j.is_null()) out.clear();
        else ctx.Warn("expected a text, got " + j.dump());
    }
    static nlohmann::json Write(const std::string& v, FieldWriteContext&) { return v; }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, int count, FieldReadContext& ctx);
}

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, FieldReadContext& ctx) {
        float f[2];
        if (detail::ReadFloats(j, f, 2, ctx)) v = Vector2(f[0], f[1]);
    }
    static nlohmann::json Write(const Vector2& v, FieldWriteContext&) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, FieldReadContext& ctx) {
        float f[3];
        if (detail::ReadFloats(j, f, 3, ctx)) v = Vector3(f[0], f[1], f[2]);
    }
    static nlohmann::json Write(const Vector3& v, FieldWriteContext&) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, FieldReadContext& ctx) {
        float f[4];
        if (detail::ReadFloats(j, f, 4, ctx)) v = Vector4(f[0], f[1], f[2], f[3]);
    }
    static nlohmann::json Write(const Vector4& v, FieldWriteContext&) { return {v.x, v.y, v.z, v.w}; }
};
// Rotations are written as Euler angles in degrees ([x, y, z]); four numbers are read as x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& q, FieldReadContext& ctx);
    static nlohmann::json Write(const Quaternion& q, FieldWriteContext&);
};
// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& c, FieldReadContext& ctx);
    static nlohmann::json Write(const Color& c, FieldWriteContext&);
};
template <>
struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& j, Rect& r, FieldReadContext& ctx) {
        float f[4];
        if (detail::ReadFloats(j, f, 4, ctx)) r = Rect(f[0], f[1], f[2], f[3]);
    }
    static nlohmann::json Write(const Rect& r, FieldWriteContext&) { return {r.x, r.y, r.width, r.height}; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Warn("expected a list, got " + j.dump());
            return;
        }
        out.clear();
        out.resize(j.size());  // sized before reading: deferred references point into stable storage
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx);
    }
    static nlohmann::json Write(const std::vector<T>& v, FieldWriteContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

// References to objects or components: {"ref": "Root/Child"} (with "component" naming the type
// when a component of a base type is wanted), or null.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const nlohmann::json& j, Handle<T>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object()) {
            ctx.Warn("expected a reference object, got " + j.dump());
            return;
        }
        ctx.Defer([&out, j, &ctx] {
            Object* o = ctx.ResolveReference(j, WantedType());
            out = dynamic_cast<T*>(o);
            if (!o) ctx.Warn("reference not found: " + j.dump());
        });
    }
    static nlohmann::json Write(const Handle<T>& h, FieldWriteContext& ctx) { return ctx.ReferenceTo(h.get()); }
    static const TypeInfo* WantedType() {
        if constexpr (requires { T::StaticType(); }) return &T::StaticType();
        else return nullptr;
    }
};

// Assets by catalogue path: "CarTex/car1_Paint1".
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Warn("expected an asset path, got " + j.dump());
            return;
        }
        out = Resources::Load<A>(j.get<std::string>());
    }
    static nlohmann::json Write(const std::shared_ptr<A>& a, FieldWriteContext&) {
        if (!a) return nullptr;
        return a->path();
    }
};

}  // namespace engine
