/*
 * Registers cameraName as the component's single field, with no methods.
 */
#include "gameplay/vehicles/CarCameraButton.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(CarCameraButton) { type.Field("cameraName", &CarCameraButton::cameraName); }
