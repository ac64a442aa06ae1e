#include "engine/render/LensFlare.h"

#include "engine/core/FieldCodec.h"

namespace engine {

PR_REGISTER(LensFlare) {
    type.Field("brightness", &LensFlare::brightness);
    type.Field("color", &LensFlare::color);
    type.Field("size", &LensFlare::size);
}

}  // namespace engine
