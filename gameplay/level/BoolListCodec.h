#pragma once
// Lists of flags as fields ("List.System.Boolean" extra data). The engine's list codec reads
// elements by reference, which std::vector<bool> cannot hand out, so flags get their own.
#include <vector>

#include "engine/core/FieldContext.h"

namespace engine {
template <>
struct FieldCodec<std::vector<bool>> {
    static void Read(const nlohmann::json& j, std::vector<bool>& out, FieldReadContext& ctx);
    static nlohmann::json Write(const std::vector<bool>& v, FieldWriteContext&);
};
}  // namespace engine
