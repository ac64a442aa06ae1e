/*
 * Applies time scale requests and freeze locks through one instance, which GetInstance finds or
 * creates on demand. FreezeTime and UnFreezeTime edit the lock list, set_scale edits preTimeScale,
 * and Update brings the engine's scale in line with both. A request made during a freeze is
 * therefore kept and takes effect once the last lock has gone.
 */
#include "framework/ports/TimeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

PR_REGISTER(TimeManager) {
    type.Method("Init", &TimeManager::Init);
}

bool TimeManager::dontDestroyOnLoad = true;
Single<TimeManager> TimeManager::instance_;
std::mutex TimeManager::instanceLock_;

TimeManager* TimeManager::GetInstance() {
    if (TimeManager* i = instance_.get()) return i;
    std::lock_guard lock(instanceLock_);
    auto found = FindObjectsOfType<TimeManager>();
    // An object that its own Awake marked as a duplicate may still turn up in the search, and must
    // not be adopted.
    std::erase_if(found, [](TimeManager* t) { return t->willDestroy; });
    if (!found.empty()) {
        instance_ = found.front();
        for (size_t i = 1; i < found.size(); ++i) Destroy(found[i]->gameObject());
    }
    if (!instance_) {
        GameObject* go = GameObject::Create("TimeManager");
        TimeManager* tm = go->AddComponent<TimeManager>();  // its Awake becomes the instance
        instance_ = tm;
        tm->Init();
    }
    return instance_.get();
}

void TimeManager::Awake() {
    TimeManager* current = instance_.get();
    if (current && current != this) {
        willDestroy = true;
        Destroy(gameObject());
        return;
    }
    if (!current) {
        instance_ = this;
        Init();
    }
    if (dontDestroyOnLoad) DontDestroyOnLoad(instance_->transform()->root()->gameObject());
}

void TimeManager::Init() {
    // A manager made by GetInstance gets here from its Awake and then again from GetInstance. The
    // guard keeps the second call from overwriting preTimeScale.
    if (initialised) return;
    initialised = true;
    preTimeScale = Time::timeScale();
    gameObject()->set_name("TimeManager");
}

void TimeManager::OnDestroy() {
    instance_.Release(this);
}

float TimeManager::scale() {
    TimeManager* tm = GetInstance();
    return tm->lockTimeFreezeItems.empty() ? tm->preTimeScale : 0.0f;
}

void TimeManager::set_scale(float value) {
    TimeManager* tm = GetInstance();
    tm->preTimeScale = value;
    if (tm->lockTimeFreezeItems.empty() && Time::timeScale() != value) Time::set_timeScale(value);
}

void TimeManager::FreezeTime(GameObject* owner) { GetInstance()->AddLockTimeFreezeItem(owner); }

void TimeManager::UnFreezeTime(GameObject* owner) {
    // Without a manager there is no lock to release, so none is created here.
    if (TimeManager* tm = instance_.get()) tm->RemoveLockTimeFreezeItem(owner);
}

void TimeManager::AddLockTimeFreezeItem(GameObject* owner) {
    if (!owner) return;
    // One lock per object, compared by id: an owner that freezes twice needs a single release.
    for (auto& h : lockTimeFreezeItems)
        if (h.id() == owner->id()) return;
    lockTimeFreezeItems.emplace_back(owner);
    Time::set_timeScale(0);
}

// Time does not restart here. The next Update finds the list empty and writes preTimeScale back;
// if another owner still holds a lock, the scale stays 0.
void TimeManager::RemoveLockTimeFreezeItem(GameObject* owner) {
    if (!owner) return;
    std::erase_if(lockTimeFreezeItems, [owner](const Handle<GameObject>& h) { return h.id() == owner->id(); });
}

void TimeManager::Update() {
    if (willDestroy) return;
    if (lockTimeFreezeItems.empty()) {
        float s = preTimeScale;
        if (Time::timeScale() != s) {
            Time::set_timeScale(s);
            Log::Info("Fix TimeSale :" + FloatToString(s));
        }
        return;
    }
    Time::set_timeScale(0);
    // A lock whose holder was destroyed goes; time is then frozen for at most this frame.
    std::erase_if(lockTimeFreezeItems, [](const Handle<GameObject>& h) { return !h; });
}
