/*
 * Looks up the SmoothFollow on its own object once and keeps it in cameraRig.
 */
#include "gameplay/vehicles/CarBackCameraDeal.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(CarBackCameraDeal) {}

void CarBackCameraDeal::Awake() { cameraRig = GetComponent<SmoothFollow>(); }
