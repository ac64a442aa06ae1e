#pragma once
// The rate-me handler the level rule reports won levels to. This layer's handler records each
// level id once under "Rateme_nowLevel" (comma-joined, in order of first completion), never
// offers a rating, and runs the caller's callback once, at once. The services subsystem
// installs the real prompt as a subclass through RegisterHandlerType (or by carrying the
// component in the resource template "RatemeLevelHandler").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

class RatemeLevelHandler : public engine::MonoBehaviour {
    PR_TYPE(RatemeLevelHandler, engine::MonoBehaviour)
public:
    static constexpr const char* kNowLevelKey = "Rateme_nowLevel";

    // The handler: made on first use from the resource template "RatemeLevelHandler" (a new
    // object carrying the registered type when there is none), its object named
    // "RatemeLevelHandler" and kept across scene changes. Never null.
    static RatemeLevelHandler* GetInstance();
    static RatemeLevelHandler* Instance() { return GetInstance(); }
    static RatemeLevelHandler* UnSafeInstance();
    static void RegisterHandlerType(const engine::TypeInfo* type);
    static const engine::TypeInfo& HandlerType();

    // Records `levelId`, then runs `callBack` once when the rating question is done or skipped
    // (here: at once). With `callbackOwner`, a callback whose owner has been destroyed is dropped.
    virtual void CompleteLevel(const std::string& levelId, std::function<void()> callBack,
                               const engine::Object* callbackOwner = nullptr);
    // Records `levelId` once; a repeated id is only logged, an empty one or one with a comma
    // (which would break the list) is refused with a warning.
    virtual void CompleteLevelWithoutDialog(const std::string& levelId);

    // The ids stored under "Rateme_nowLevel" (an empty first entry dropped, so "" is none).
    static std::vector<std::string> ReadLevelIds(const std::string& key = kNowLevelKey);
    static int PlayedLevelCount();

    std::vector<std::string> nowLevelIds;

    bool WillBeDestroyed() const { return willDestroy_; }
    void Awake() final;
    void OnDestroy() final;

protected:
    virtual void OnHandlerAwake() {}

private:
    static engine::Single<RatemeLevelHandler> instance_;
    static const engine::TypeInfo* handlerType_;
    bool willDestroy_ = false;
};
