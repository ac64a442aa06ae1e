/*
 * Registers the list of camera views under its field name.
 */
#include "gameplay/vehicles/QemoCameraConfig.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(QemoCameraConfig) {
    type.Field("cameraList", &QemoCameraConfig::cameraList);
}
