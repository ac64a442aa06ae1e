#pragma once
// The free rides' tasks: a finished task pays `CarParkGameRule::kTaskReward` coins and a new
// one, drawn uniformly from the career levels kFirstTaskLevel..kLastTaskLevel, takes its place.
// The ride's own template finishing (its placement step) starts the first task and pays
// nothing; each task pays at most once. A task drawn while the ride's template carries the town
// (its node "World/Town") is built without its own copy of the town. Owned by `CarParkGameRule`, whose free-ride methods
// forward here; the task root, the reward texts and the coin count stay the rule's fields.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {
class Component;
class Template;
}
class CarParkGameRule;

class FreeRideTasks {
public:
    explicit FreeRideTasks(CarParkGameRule& rule) : rule_(&rule) {}
    FreeRideTasks(const FreeRideTasks&) = delete;
    FreeRideTasks& operator=(const FreeRideTasks&) = delete;

    // A step tree finished (`sender` is the step that reported it, null for a direct call).
    void MissionComplete(engine::Component* sender);
    // Replaces the current task by a newly drawn one and shows its mission text.
    void FreshTask();
    void AddFreeModeReward();

    // The node of a level's world that holds the whole town.
    static constexpr const char* kTownNode = "Town";

    // `task` without its node "World/Town" (the ride's own town is already there); `task` itself
    // when it has none.
    static std::shared_ptr<engine::Template> WithoutTown(const std::shared_ptr<engine::Template>& task);

    // Makes the task draws repeatable (tests).
    static void SeedRandom(uint32_t seed);

private:
    enum class FinishedTree { ride, currentTask, paidTask };
    FinishedTree TreeOf(engine::Component* sender) const;
    bool RideHasTown() const;

    CarParkGameRule* rule_;
    bool freeRideEntered_ = false;                     // the free-ride template's own tree finished
    engine::Handle<engine::GameObject> paidTaskRoot_;  // the task whose completion was paid
};
