/*
 * Decides what a finished step tree means for the free ride, pays for it and puts the next task in
 * place. MissionComplete asks TreeOf which tree the reporting step belongs to; the ride's own tree
 * leads to FreshTask, and the current task's tree to FreshTask and then AddFreeModeReward. The
 * current task lives in the rule's nowLevelRoot, while paidTaskRoot_ and freeRideEntered_ remember
 * what has already been handled.
 */
#include "gameplay/level/FreeRideTasks.h"

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/ui/Text.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/vehicles/Helicopter.h"
#include "engine/vehicle/CarController.h"

using namespace engine;

namespace {

void SetTaskText(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

// Gives the first direct child object of that name, or null when there is no child array or no
// match. The pointer leads into `node` itself, so it is valid only while that JSON lives
// unchanged.
const nlohmann::json* ChildNamed(const nlohmann::json& node, const char* name) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const nlohmann::json& c : *children)
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

}  // namespace

// Copies everything but the town, so the town's large tree is never copied or built.
std::shared_ptr<Template> FreeRideTasks::WithoutTown(const std::shared_ptr<Template>& task) {
    // Only a template with a single root can be trimmed. In the other cases the shared template
    // itself is returned, so callers must not treat the result as a private copy.
    if (!task || task->roots.size() != 1) return task;
    const nlohmann::json& root = task->roots.front();
    const nlohmann::json* world = ChildNamed(root, "World");
    if (!world || !ChildNamed(*world, FreeRideTasks::kTownNode)) return task;
    // Copies one node with its keys and passes each child through `keep`. The child to leave out
    // is recognised by its address, not its name, so `skip` must point into the same tree that is
    // being copied.
    auto copyWithout = [](const nlohmann::json& node, const nlohmann::json* skip,
                          const std::function<nlohmann::json(const nlohmann::json&)>& keep) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "children") out[it.key()] = it.value();
        nlohmann::json children = nlohmann::json::array();
        // Indexing a const JSON object needs the key to exist. It does for both nodes copied here,
        // since ChildNamed has already found a child in each.
        for (const nlohmann::json& c : node["children"])
            if (&c != skip) children.push_back(keep(c));
        out["children"] = std::move(children);
        return out;
    };
    const nlohmann::json* town = ChildNamed(*world, FreeRideTasks::kTownNode);
    nlohmann::json trimmed = copyWithout(root, nullptr, [&](const nlohmann::json& c) {
        // Only the World child is rebuilt; its siblings are copied whole. A root with World (Town,
        // Road) and Steps becomes World (Road) and Steps.
        if (&c != world) return c;
        return copyWithout(c, town, [](const nlohmann::json& w) { return w; });
    });
    return Template::FromJson(trimmed, task->source);
}

// Seeds the shared generator that FreshTask draws from, so other draws from Random in between also
// shift which task comes next.
void FreeRideTasks::SeedRandom(uint32_t seed) { Random::InitState(seed); }

// Climbs from the sender through its parents; the first known root met on the way decides the
// tree.
FreeRideTasks::FinishedTree FreeRideTasks::TreeOf(Component* sender) const {
    const CarParkGameRule& rule = *rule_;
    GameObject* ride = rule.nowLevelData ? rule.nowLevelData->gameObject() : nullptr;
    // A direct call has no step to trace, so it counts for the current task if there is one and
    // otherwise for the ride.
    if (!sender) return rule.nowLevelRoot ? FinishedTree::currentTask : FinishedTree::ride;
    for (Transform* t = sender->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == ride) return FinishedTree::ride;
        // FreshTask has by now cleared or replaced nowLevelRoot, so a late report from the paid
        // task is recognised only through this handle. Without it the report would fall through to
        // the end and could pay again.
        if (paidTaskRoot_ && go == paidTaskRoot_.get()) return FinishedTree::paidTask;
        if (go == rule.nowLevelRoot.get()) return FinishedTree::currentTask;
    }
    // A step outside the templates (placed in the scene): it stands for the current task.
    return rule.nowLevelRoot || !ride ? FinishedTree::currentTask : FinishedTree::ride;
}

void FreeRideTasks::MissionComplete(Component* sender) {
    // Which tree finished? The ride's own tree (its placement step) starts the first task and
    // pays nothing; a task's tree pays and starts the next. Each pays at most once.
    switch (TreeOf(sender)) {
        case FinishedTree::ride:
            if (freeRideEntered_) {
                Log::Info("MissionComplete of the free ride's start again; ignored", rule_->gameObject());
                return;
            }
            freeRideEntered_ = true;
            rule_->FreshTask();
            return;
        case FinishedTree::paidTask:
            Log::Info("MissionComplete of a task already paid; ignored", rule_->gameObject());
            return;
        case FinishedTree::currentTask: {
            GameObject* task = rule_->nowLevelRoot.get();
            const EasyPrefabNode* node = task ? task->GetComponent<EasyPrefabNode>() : nullptr;
            const size_t vehicles = FindObjectsOfType<CarController>().size() + FindObjectsOfType<Helicopter>().size();
            Log::Info("Free ride task finished: " + (node ? node->assetName : std::string("<none>")) + ", +" +
                          std::to_string(CarParkGameRule::kTaskReward) + " coins, player vehicles " + std::to_string(vehicles),
                      rule_->gameObject());
            // The root must be remembered before FreshTask, which destroys the task and overwrites
            // nowLevelRoot. Done afterwards, this would mark the new task as paid and its
            // completion would be ignored.
            paidTaskRoot_ = rule_->nowLevelRoot;
            rule_->FreshTask();
            // FreshTask writes the old total into the reward text, so the reward comes after it
            // and leaves the new total showing.
            rule_->AddFreeModeReward();
            return;
        }
    }
}

void FreeRideTasks::FreshTask() {
    CarParkGameRule& rule = *rule_;
    if (GameObject* old = rule.nowLevelRoot.get()) Destroy(old);
    // Cleared at once, so that if no level is playable or the template cannot be built, the rule
    // holds no task rather than the destroyed one.
    rule.nowLevelRoot = nullptr;
    // Draw only among the task levels that have a template, so every draw gives a task.
    std::vector<int> playable;
    for (int k = CarParkGameRule::kFirstTaskLevel; k <= CarParkGameRule::kLastTaskLevel; ++k)
        if (Resources::Exists(CarParkGameRule::LevelTemplatePath(k), {".json"})) playable.push_back(k);
    if (playable.empty()) {
        Log::Error("No free ride task level has a template; no task this time", rule.gameObject());
        return;
    }
    // The draw picks a position in the list, not a level number: with playable levels 12, 15 and
    // 17, index 1 gives level 15. The list has at least one entry here, since the empty case
    // returned above.
    const int n = playable[Random::PickIndex(playable.size())];
    auto record = Main::Sington()->GetNowLevelData(n);
    if (InGameMission* mission = rule.ingameMission.get()) mission->InitData(record);
    const std::string path = CarParkGameRule::LevelTemplatePath(n);
    std::shared_ptr<Template> t = Resources::Load<Template>(path);
    // The ride brings the town; a task brings only its own pieces and steps.
    if (RideHasTown()) t = WithoutTown(t);
    // A template that failed to load is null and is not instantiated; both failures end in the
    // same error, and the mission text and tip still follow.
    if (GameObject* task = t ? Instantiate(t) : nullptr) rule.nowLevelRoot = task;
    else Log::Error("Free ride task template " + path + " cannot be built; no task this time", rule.gameObject());
    if (!GDEDataExtensions::IsNullOrEmpty(record)) SetTaskText(rule.freeModeTaskText.get(), record->mission1());
    else Log::Error("Level record for task level " + std::to_string(n) + " is missing", rule.gameObject());
    UITween::ShowTween("MissionTip");
    rule.Invoke("TipTweenOver", 2.0f);
    // Each new task begins with the level clock stopped.
    rule.decreaseTime = false;
    SetTaskText(rule.FreeModeReward.get(), std::to_string(rule.FreeModeRewardMoney));
}

bool FreeRideTasks::RideHasTown() const {
    GameObject* ride = rule_->nowLevelData ? rule_->nowLevelData->gameObject() : nullptr;
    // Looks for the same path that WithoutTown removes, so the town is left out of a task only
    // when the ride really supplies one.
    return ride && ride->transform()->Find(std::string("World/") + kTownNode);
}

void FreeRideTasks::AddFreeModeReward() {
    CarParkGameRule& rule = *rule_;
    SoundSetting::PlaySound("Buy");
    // The reward goes both to this ride's running total and to the player's money. Saturating
    // addition holds each sum at its limit instead of letting it overflow.
    rule.FreeModeRewardMoney = SaturatingAdd(rule.FreeModeRewardMoney, CarParkGameRule::kTaskReward);
    auto player = Main::Sington()->GetUserData();
    player->set_money(SaturatingAdd(player->money(), CarParkGameRule::kTaskReward));
    SetTaskText(rule.FreeModeReward.get(), std::to_string(rule.FreeModeRewardMoney));
}
