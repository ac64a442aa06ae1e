#include "gameplay/vehicles/QemoCameraConfig.h"

PR_REGISTER(QemoCameraConfig) {
    type.Field("cameraList", &QemoCameraConfig::cameraList);
}
