/*
 * Holds completion callbacks until the operation finishes, then runs those whose owner still
 * exists.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> fn, const Object* owner) {
    if (done_) {
        if (!owner || Object::Resolve(owner->id())) fn();
        return;
    }
    // hasOwner separates a callback given no owner from one whose owner has since been destroyed.
    completed_.push_back({std::move(fn), Handle<Object>(const_cast<Object*>(owner)), owner != nullptr});
}

void AsyncOperation::Finish() {
    progress_ = 1;
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& c : callbacks)
        if (!c.hasOwner || c.owner) c.fn();
}

}  // namespace engine
