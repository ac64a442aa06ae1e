#include "framework/ports/SDKComponent.h"

// Callable by name so the hub (and tools) can answer through messages as well.
PR_REGISTER(SDKComponent) {
    type.Method("FreashData", &SDKComponent::FreashData);
    type.Method("TwPostSucceeded", &SDKComponent::TwPostSucceeded);
    type.Method("FBPostSucceeded", &SDKComponent::FBPostSucceeded);
    type.Method("OnRewardAdCompleted", &SDKComponent::OnRewardAdCompleted);
}
