/*
 * Eases a stand's rotation towards a target angle that drag input and a slow idle turn keep
 * moving. Start must run first: it saves the angles ResetCamera returns to and scales the drag
 * speed.
 */
#include "meta/garage/CarTouchRota.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualJoystick.h"
#include "framework/shell/NotificationCenter.h"

PR_REGISTER(CarTouchRota) {
    type.Field("speed", &CarTouchRota::speed);
    type.Field("angle", &CarTouchRota::angle);
    type.Field("useAutoRota", &CarTouchRota::useAutoRota);
    type.Field("canRota", &CarTouchRota::canRota);
    type.Field("scale", &CarTouchRota::scale);
    type.Method("ResetCamera", &CarTouchRota::ResetCamera);
}

using namespace engine;

void CarTouchRota::Start() {
    oldAngle = angle;
    NotificationCenter::DefaultCenter()->AddObserver(this, "ResetCamera");
    // Drag speed is tuned for a 1280-pixel-wide screen.
    if (Screen::width() > 0) speed = speed * 1280.0f / static_cast<float>(Screen::width());
}

void CarTouchRota::Update() {
    const float dt = Time::deltaTime();
    if (canRota) {
        angle.y -= VirtualJoystick::GetAxis("TX") * speed * dt;
        if (useAutoRota) angle.y -= 3 * dt;
    } else if (useAutoRota) {
        angle.y -= 3 * dt;
    }
    // The step covers dt * 5 of the remaining gap: 0.02 s closes a tenth, and from 0.2 s on the
    // clamp stops it overshooting.
    const float t = std::clamp(dt * 5, 0.0f, 1.0f);
    nowAngle = nowAngle + (angle - nowAngle) * t;
    transform()->set_localEulerAngles(nowAngle);
}

void CarTouchRota::ResetCamera() {
    angle = oldAngle;
    // Drops whole turns, so 750 eases back from 30.
    nowAngle.y = std::fmod(nowAngle.y, 360.0f);
}
