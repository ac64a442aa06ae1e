/*
 * Registers a button type that adds nothing to the base.
 */
#include "meta/modes/ModeSelect_Level.h"

PR_REGISTER(ModeSelect_Level) {}
