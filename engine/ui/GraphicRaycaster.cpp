#include "engine/ui/GraphicRaycaster.h"

namespace engine {

PR_REGISTER(GraphicRaycaster) { type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics); }

}  // namespace engine
