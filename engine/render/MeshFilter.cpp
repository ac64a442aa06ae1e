#include "engine/render/MeshFilter.h"

namespace engine {

struct MeshFilterFields {
    static constexpr auto mesh = &MeshFilter::mesh_;
};

PR_REGISTER(MeshFilter) { type.Field("mesh", MeshFilterFields::mesh); }

}  // namespace engine
