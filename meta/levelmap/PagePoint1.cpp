/*
 * Start schedules MakePoints, which builds the row of dots from the selector's maxPage as it
 * stands at that moment. Update then repaints the row each frame from nowPage, so no signal is
 * needed when the page turns. A later change of maxPage shows only after MakePoints runs again.
 */
#include "meta/levelmap/PagePoint1.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

PR_REGISTER(PagePoint1) {
    type.Field("choosePoint", &PagePoint1::choosePoint);
    type.Field("noChoosePoint", &PagePoint1::noChoosePoint);
    type.Field("xDistance", &PagePoint1::xDistance);
    type.Field("yDistance", &PagePoint1::yDistance);
    type.Field("positionOffset", &PagePoint1::positionOffset);
    type.Field("selector", &PagePoint1::selector);
    type.Field("freashPositionInRuntime", &PagePoint1::freashPositionInRuntime);
    type.Method("MakePoints", &PagePoint1::MakePoints);
}

void PagePoint1::Start() {
    points.clear();
    // The method is passed as a string, so renaming it means changing this text too. Until the
    // delay ends, other components can still set maxPage.
    Invoke("MakePoints", kMakeDelay);
}

void PagePoint1::MakePoints() {
    // The old dots go first, so a repeated call replaces the row and does not add to it.
    for (auto& p : points)
        if (p.get()) engine::Destroy(p->gameObject());
    points.clear();
    const int pages = selector.get() ? selector->maxPage : 0;
    for (int n = 0; n < pages; ++n) {
        engine::RectTransform* rect = engine::RectTransform::Create("point" + std::to_string(n), transform());
        // The zero size is temporary: SetNativeSize in Update takes the size from the sprite.
        rect->set_sizeDelta(engine::Vector2(0, 0));
        rect->set_localScale(engine::Vector3(1, 1, 1));
        points.emplace_back(rect->gameObject()->AddComponent<engine::Image>());
    }
    Layout();
}

void PagePoint1::Layout() {
    for (size_t n = 0; n < points.size(); ++n)
        if (engine::Image* image = points[n].get())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(image->transform()))
                rect->set_anchoredPosition(
                    engine::Vector2(xDistance * n + positionOffset.x, yDistance * n + positionOffset.y));
}

void PagePoint1::Update() {
    if (points.empty()) return;
    if (freashPositionInRuntime) Layout();
    // Every dot is reset before the current one is painted, so the previous page need not be
    // remembered.
    for (auto& p : points)
        if (engine::Image* image = p.get()) {
            image->set_sprite(noChoosePoint);
            image->SetNativeSize();
        }
    // Without a selector, or with a page beyond the dots made, the range test fails and all dots
    // stay plain.
    const int now = selector.get() ? selector->nowPage : -1;
    if (now >= 0 && now < static_cast<int>(points.size()))
        if (engine::Image* image = points[now].get()) {
            image->set_sprite(choosePoint);
            image->SetNativeSize();
        }
}
