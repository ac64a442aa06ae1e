/*
 * Keeps the latest advertisement request and pays it on demand, clearing it before the callbacks
 * so a new request survives.
 */
#include "tests/meta/ScriptedHub.h"

PR_REGISTER(metatest::ScriptedHub) {}

namespace metatest {

void ScriptedHub::ShowRewardAd(SDKComponent* target) {
    pending = target;
    ++shown;
}

bool ScriptedHub::Reward(int times) {
    SDKComponent* t = pending.get();
    pending = nullptr;
    if (!t) return false;
    for (int i = 0; i < times; ++i) t->OnRewardAdCompleted();
    return true;
}

}  // namespace metatest
