#pragma once
// The one writer of the engine's time scale. It keeps the scale last asked for and a set of
// freeze locks; while any lock exists the game runs at 0, and when the last goes the requested
// scale returns. It re-asserts the scale every frame.
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

class TimeManager : public engine::MonoBehaviour {
    PR_TYPE(TimeManager, engine::MonoBehaviour)
public:
    float preTimeScale = 1.0f;
    std::vector<engine::Handle<engine::GameObject>> lockTimeFreezeItems;
    bool initialised = false;
    bool willDestroy = false;

    static bool dontDestroyOnLoad;

    // 0 while any lock exists, else the requested scale. Setting stores the request and applies
    // it at once when no lock exists.
    static float scale();
    static void set_scale(float value);
    static bool IsTimeFreeze() { return scale() <= 0.001f; }
    static void FreezeTime(engine::GameObject* owner);
    static void UnFreezeTime(engine::GameObject* owner);

    static TimeManager* GetInstance();
    static TimeManager* Instance() { return GetInstance(); }
    static TimeManager* UnSafeInstance() { return instance_.get(); }

    void AddLockTimeFreezeItem(engine::GameObject* owner);
    void RemoveLockTimeFreezeItem(engine::GameObject* owner);
    int lockTimeFreezeItemsCount() const { return static_cast<int>(lockTimeFreezeItems.size()); }
    bool WillBeDestroyed() const { return willDestroy; }

    void Awake() override;
    virtual void Init();
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Single<TimeManager> instance_;
    static std::mutex instanceLock_;
};
