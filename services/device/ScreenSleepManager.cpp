/*
 * Switches the engine's sleep time-out between never-sleep and the system setting as the
 * application's state changes. Start settles which component survives and applies never-sleep at
 * once. The pause, focus and quit callbacks then go through the same two setters, so the last
 * callback to arrive decides the time-out.
 */
#include "services/device/ScreenSleepManager.h"

#include "engine/core/FieldCodec.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/platform/ScreenSleep.h"

using namespace engine;

PR_REGISTER(ScreenSleepManager) {
    type.Field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson);
    type.Field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit);
    type.Method("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep);
    type.Method("SetScreenSleepWithSystemSetting", &ScreenSleepManager::SetScreenSleepWithSystemSetting);
}

namespace {
std::string TimeOut() { return std::to_string(ScreenSleep::sleepTimeout()); }
}  // namespace

ScreenSleepManager* ScreenSleepManager::instance() {
    return _instance.live();
}

void ScreenSleepManager::Start() {
    // Only a different live instance leads here; the return keeps the duplicate from replacing
    // _instance.
    if (ScreenSleepManager* current = instance(); current && current != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    SetScreenNeverSleep();
}

void ScreenSleepManager::SetScreenNeverSleep() {
    // With the flag off the current time-out stays as it is; nothing is reset.
    if (disableScreenSleepWhenFocuson) ScreenSleep::set_sleepTimeout(ScreenSleep::kNeverSleep);
}

void ScreenSleepManager::SetScreenSleepWithSystemSetting() {
    // With this flag off, a never-sleep set earlier stays in force through pause, focus loss and
    // quit.
    if (enableScreenSlepWhenQuit) ScreenSleep::set_sleepTimeout(ScreenSleep::kSystemSetting);
}

void ScreenSleepManager::OnApplicationPause(bool paused) {
    if (paused) SetScreenSleepWithSystemSetting();
    else SetScreenNeverSleep();
    // The time-out is read back after the setter, so the line shows the value in force even when a
    // flag blocked the change.
    Log::Info("OnApplicationPause : " + BoolToString(paused) + " Sleep Time Out " + TimeOut());
}

void ScreenSleepManager::OnApplicationFocus(bool focused) {
    if (focused) SetScreenNeverSleep();
    else SetScreenSleepWithSystemSetting();
    Log::Info("OnApplicationFocus : " + BoolToString(focused) + " Sleep Time Out " + TimeOut());
}

void ScreenSleepManager::OnApplicationQuit() {
    SetScreenSleepWithSystemSetting();
    Log::Info("OnApplicationQuit :  Sleep Time Out " + TimeOut());
}
