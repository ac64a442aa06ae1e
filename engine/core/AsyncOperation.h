#pragma once
// An operation that completes over several frames (a background scene load).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // 0..1; a scene load stops at 0.9 while activation is held.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void set_allowSceneActivation(bool v) { allowActivation_ = v; }
    // Runs once when done, unless `owner` (when given) has been destroyed.
    void OnCompleted(std::function<void()> fn, const Object* owner = nullptr);

protected:
    void Finish();
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;

private:
    struct Callback {
        std::function<void()> fn;
        Handle<Object> owner;
        bool hasOwner;
    };
    std::vector<Callback> completed_;
};

}  // namespace engine
