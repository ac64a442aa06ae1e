#include "gameplay/world/EasyTrafficSystem.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(EasyTrafficSystem) {
    type.Field("oldCarPosition", &EasyTrafficSystem::oldCarPosition);
    type.Field("oldCarAngle", &EasyTrafficSystem::oldCarAngle);
}

void EasyTrafficSystem::FreashPoint(Transform* cartarget) {
    if (!cartarget) return;
    FreashPoint(cartarget->position(), cartarget->eulerAngles());
}

void EasyTrafficSystem::FreashPoint(const Vector3& targetPosition, const Vector3& targetAngle) {
    oldCarPosition = targetPosition + Vector3(0, 1, 0);
    oldCarAngle = targetAngle;
}
