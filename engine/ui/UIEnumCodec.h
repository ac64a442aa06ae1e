#pragma once
// UI enumerations read from templates either as their number or as their member name
// ("MiddleCenter"), so hand-written screens stay readable. Written back as numbers, like every
// other enumeration field.
//
//   enum class TextAnchor { UpperLeft, ... };
//   PR_UI_ENUM_NAMES(TextAnchor, "UpperLeft", ...)   // at namespace engine scope
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine::ui {

// Reads a member number or name into `value`; warns through ctx and leaves it alone otherwise.
bool ReadNamedEnum(const nlohmann::json& j, const char* const* names, int count, int& value, FieldReadContext& ctx);

}  // namespace engine::ui

#define PR_UI_ENUM_NAMES(Enum, ...)                                                                    \
    template <>                                                                                        \
    struct FieldCodec<Enum, void> {                                                                    \
        static void Read(const nlohmann::json& j, Enum& out, FieldReadContext& ctx) {                  \
            static const char* const names[] = {__VA_ARGS__};                                          \
            int v = static_cast<int>(out);                                                             \
            if (::engine::ui::ReadNamedEnum(j, names, static_cast<int>(std::size(names)), v, ctx))     \
                out = static_cast<Enum>(v);                                                            \
        }                                                                                              \
        static nlohmann::json Write(const Enum& v, FieldWriteContext&) { return static_cast<int>(v); } \
    };
