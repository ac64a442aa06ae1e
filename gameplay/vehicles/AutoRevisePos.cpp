/*
 * Moves the object onto a landing point picked by walking parkpos once, provided that point is
 * close enough; StartRevise merely counts requests and shares no state with that walk.
 */
#include "gameplay/vehicles/AutoRevisePos.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

PR_REGISTER(AutoRevisePos) {
    type.Field("parkpos", &AutoRevisePos::parkpos);
    type.Field("isDrop", &AutoRevisePos::isDrop);
    type.Method("StartRevise", &AutoRevisePos::StartRevise);
    type.Method("AutoResvise", &AutoRevisePos::AutoResvise);
}

void AutoRevisePos::StartRevise() { ++reviseRequests; }

void AutoRevisePos::AutoResvise() {
    using engine::Vector3;
    const Vector3 here = transform()->position();
    engine::Transform* chosen = nullptr;
    float previous = 0;
    bool havePrevious = false;
    for (const auto& handle : parkpos) {
        engine::Transform* point = handle.get();
        if (!point) continue;
        const float distance = Vector3::Distance(point->position(), here);
        // Each point is compared with the live one before it, not with the smallest distance so
        // far: distances of 20, 40 and 30 leave the third chosen.
        if (!havePrevious || distance < previous) chosen = point;
        previous = distance;
        havePrevious = true;
    }
    // Exactly 50 units away already counts as too far.
    if (chosen && Vector3::Distance(chosen->position(), here) < 50) {
        Vector3 target = chosen->position();
        if (isDrop) target.y -= 10;
        transform()->set_position(target);
    } else {
        engine::Log::Info("不需要修正");
    }
    engine::Log::Info("修正位置完毕");
}
