#pragma once
// Keeps the screen awake while the game has focus and hands the screen's time-out back to the
// system's setting when the game is paused, loses focus or quits. One instance lives from its
// first frame to the end of the run; a later one (another scene's) destroys its own object.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

class ScreenSleepManager : public engine::MonoBehaviour {
    PR_TYPE(ScreenSleepManager, engine::MonoBehaviour)
public:
    bool disableScreenSleepWhenFocuson = true;
    bool enableScreenSlepWhenQuit = true;

    static ScreenSleepManager* instance();

    void SetScreenNeverSleep();
    void SetScreenSleepWithSystemSetting();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Single<ScreenSleepManager> _instance;
};
