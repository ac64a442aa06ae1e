/*
 * Registers the marker component's type, with no fields or methods.
 */
#include "gameplay/level/FixedLevel.h"

PR_REGISTER(FixedLevel) {}
