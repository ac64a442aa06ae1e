/*
 * Asks once, at Start, whether to show its object; later changes go unnoticed.
 */
#include "meta/rewardads/NextLevelIsUnlock.h"

#include "engine/core/GameObject.h"
#include "framework/data/Main.h"

PR_REGISTER(NextLevelIsUnlock) {}

void NextLevelIsUnlock::Start() { gameObject()->SetActive(Main::Sington()->CanShowSkipLevelButton()); }
