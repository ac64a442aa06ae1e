/*
 * Keeps the list of enabled areas and a map from axis name to value, which each Update rebuilds:
 * dead handles go, the values are cleared, then the areas are polled and their axes summed by
 * name. GetAxis only reads the map, so it returns what the last Update, or a SetAxis after it,
 * left there.
 */
#include "engine/input/TouchAreaInput.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/TouchArea.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Handle<TouchArea>> areas;
    std::unordered_map<std::string, float> values;
};

Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

float TouchAreaInput::GetAxis(const std::string& name) {
    auto it = R().values.find(name);
    return it == R().values.end() ? 0.0f : it->second;
}

void TouchAreaInput::SetAxis(const std::string& name, float value) { R().values[name] = value; }

void TouchAreaInput::Register(TouchArea* area) {
    for (const auto& h : R().areas)
        if (h.get() == area) return;
    R().areas.emplace_back(area);
}

void TouchAreaInput::Unregister(TouchArea* area) {
    std::erase_if(R().areas, [area](const Handle<TouchArea>& h) { return !h || h.get() == area; });
}

void TouchAreaInput::Update() {
    auto& r = R();
    RemoveDeadHandles(r.areas);
    r.values.clear();
    // The copy keeps the loop valid if the list changes during a poll; a handle that has died
    // meanwhile is skipped.
    for (const auto& h : std::vector(r.areas)) {
        TouchArea* a = h.get();
        if (!a) continue;
        a->PollTouches();
        Vector2 v = a->axisValue();
        if (!a->horizontalAxisName.empty()) r.values[a->horizontalAxisName] += v.x;
        if (!a->verticalAxisName.empty()) r.values[a->verticalAxisName] += v.y;
    }
}

void TouchAreaInput::Reset() {
    R().areas.clear();
    R().values.clear();
}

}  // namespace engine
