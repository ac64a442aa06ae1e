/*
 * Spins an object by rebuilding its world rotation each frame from its current yaw plus this
 * frame's share.
 */
#include "gameplay/world/RotateMeat.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(RotateMeat) {
    type.Field("degreesPerSecond", &RotateMeat::degreesPerSecond);
    type.Field("rotationDegreesPerSecond", &RotateMeat::rotationDegreesPerSecond);
    type.Field("rotationDegreesAmount", &RotateMeat::rotationDegreesAmount);
}

void RotateMeat::Update() {
    // At 60 degrees per second, a frame of 0.02 s turns 1.2 degrees.
    const float turn = degreesPerSecond * Time::deltaTime();
    transform()->set_rotation(Quaternion::Euler(0, transform()->eulerAngles().y + turn, 0));
    totalRotation += turn;
}
