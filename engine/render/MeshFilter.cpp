/*
 * Exposes MeshFilter's private mesh pointer to templates as the field "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/FieldCodec.h"

namespace engine {

struct MeshFilterFields {
    static constexpr auto mesh = &MeshFilter::mesh_;
};

PR_REGISTER(MeshFilter) { type.Field("mesh", MeshFilterFields::mesh); }

}  // namespace engine
