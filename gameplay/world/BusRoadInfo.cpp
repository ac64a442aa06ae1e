/*
 * Checks that a parking probe carries a boarding path fit to walk, and otherwise logs an error
 * under the name of the probe's parent, or of the probe itself when it has none.
 */
#include "gameplay/world/BusRoadInfo.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(BusRoadInfo) { type.Field("list", &BusRoadInfo::list); }

bool BusRoadInfo::usable() const {
    if (list.size() < 2) return false;
    // One missing point spoils the path: DancePeople::Update stops at it and the passenger would
    // never finish.
    for (const auto& p : list)
        if (!p) return false;
    return true;
}

BusRoadInfo* BusRoadInfo::PathOf(GameObject* probe, const std::string& who) {
    BusRoadInfo* info = probe ? probe->GetComponent<BusRoadInfo>() : nullptr;
    if (info && info->usable()) return info;
    Transform* parent = probe ? probe->transform()->parent() : nullptr;
    std::string vehicle = parent ? parent->gameObject()->name() : probe ? probe->name() : std::string("(none)");
    Log::Error(who + ": the vehicle " + vehicle +
               (info ? " has a boarding path of fewer than two points" : " has no boarding path (BusRoadInfo)"));
    return nullptr;
}
