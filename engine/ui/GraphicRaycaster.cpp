/*
 * Registers the raycaster's ignoreReversedGraphics field with its type under that name.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/FieldCodec.h"

namespace engine {

PR_REGISTER(GraphicRaycaster) { type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics); }

}  // namespace engine
