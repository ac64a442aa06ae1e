#include "engine/ui/BaseMeshEffect.h"

namespace engine {

PR_REGISTER(BaseMeshEffect) {}

}  // namespace engine
