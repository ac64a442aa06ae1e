/*
 * Input and the steady turn move the goal in angle, and nowAngle eases after it each frame.
 * angle.y grows past 360 without wrapping, so the easing meets no jump at a full turn.
 */
#include "gameplay/vehicles/CameraTouchCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchAreaInput.h"
#include "engine/math/Mathf.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(CameraTouchCtrl) {
    type.Field("speed", &CameraTouchCtrl::speed);
    type.Field("angle", &CameraTouchCtrl::angle);
    type.Method("ResetCamera", &CameraTouchCtrl::ResetCamera);
}

void CameraTouchCtrl::Awake() {
    // At a width of 2560 the speed 0.5 becomes 0.25.
    if (Screen::width() > 0) speed *= 1280.0f / static_cast<float>(Screen::width());
}

void CameraTouchCtrl::Start() { NotificationCenter::DefaultCenter()->AddObserver(this, "ResetCamera"); }

void CameraTouchCtrl::Update() {
    const float dt = Time::deltaTime();
    angle.y += TouchAreaInput::GetAxis("TX") * speed * dt + 10 * dt;
    angle.x = Mathf::Clamp(angle.x - TouchAreaInput::GetAxis("TY") * speed * dt, 2.0f, 89.0f);
    // Clamp01 stops frames longer than 0.2 s from overshooting.
    nowAngle += (angle - nowAngle) * Mathf::Clamp01(5 * dt);
    transform()->set_eulerAngles(nowAngle);
}
