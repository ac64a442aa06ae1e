/*
 * Registers a component that exposes no fields or methods.
 */
#include "gameplay/vehicles/WaterVolume.h"

PR_REGISTER(WaterVolume) {}
