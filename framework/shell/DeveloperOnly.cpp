/*
 * Awake checks the flag once, so a later SetEnabled(true) does not bring a switched-off object
 * back.
 */
#include "framework/shell/DeveloperOnly.h"

#include "engine/core/GameObject.h"

PR_REGISTER(DeveloperOnly) {}

void DeveloperOnly::Awake() {
    if (!enabled_) gameObject()->SetActive(false);
}
