/*
 * Moves a paged panel with the pointer and settles it on a page after release. Drag shifts the
 * panel and works out nowPage from its distance to the position stored in Awake, EndDrag may turn
 * the page for a quick flick, and Update eases the panel toward nowPage while no drag is on.
 * Offsets fall as pages rise: with a pageDistance of 1280, page 2 rests at -2560.
 */
#include "meta/levelmap/SelectType1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

PR_REGISTER(SelectType1) {
    type.Field("moveScale", &SelectType1::moveScale);
    type.Field("moveSpeed", &SelectType1::moveSpeed);
    type.Field("movePageByDragSpeed", &SelectType1::movePageByDragSpeed);
    type.Field("rectTransfrom", &SelectType1::rectTransfrom);
    type.Field("moveX", &SelectType1::moveX);
    type.Field("moveY", &SelectType1::moveY);
    type.Field("fixLimit", &SelectType1::fixLimit);
    type.Field("pageDistance", &SelectType1::pageDistance);
}

void SelectType1::Awake() {
    // Converts screen pixels to a width of 800 units: on a 1600-pixel screen, a drag of 10 pixels
    // moves the panel by 5 when moveScale is 1.
    screenScale = engine::Screen::width() > 0 ? 800.0f / engine::Screen::width() : 1.0f;
    if (rectTransfrom.get()) oldAnchoredPosition = rectTransfrom->anchoredPosition();
}

// The negation follows from offsets falling as pages rise: with a pageDistance of 1280, an offset
// of -1900 divides to about -1.48, rounds to -1 and means page 1. A distance of 0 keeps the
// current page.
int SelectType1::PageAt(float offset) const {
    if (pageDistance == 0) return nowPage;
    // The nearest page, a half going to the even one.
    return -static_cast<int>(std::nearbyint(offset / pageDistance));
}

// Kept so that EndDrag can tell whether the drag itself has changed the page.
void SelectType1::OnPointerDown(engine::PointerEventData&) { oldPage = nowPage; }
void SelectType1::OnDrag(engine::PointerEventData& e) { Drag(e.delta(), e.dragging()); }
void SelectType1::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void SelectType1::Drag(const engine::Vector2& d, bool dragging) {
    engine::RectTransform* rect = rectTransfrom.get();
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition();
    nowPage = PageAt(p.x - oldAnchoredPosition.x);
    if (moveY) nowPage = PageAt(p.y - oldAnchoredPosition.y);
    nowPage = ClampPage(nowPage);
    if (moveX) p.x += screenScale * moveScale * d.x;
    if (moveY) p.y += screenScale * moveScale * d.y;
    if (fixLimit) {
        // This is the offset of the last page: 5 pages of 1280 give -5120, so the panel stays
        // between that and its starting place. The min with 0 below keeps the clamp bounds in
        // order even for a negative distance.
        const float far = -pageDistance * std::max(0, maxPage - 1);
        if (moveX) p.x = oldAnchoredPosition.x + std::clamp(p.x - oldAnchoredPosition.x, std::min(far, 0.0f), 0.0f);
        if (moveY) p.y = oldAnchoredPosition.y + std::clamp(p.y - oldAnchoredPosition.y, std::min(far, 0.0f), 0.0f);
    }
    rect->set_anchoredPosition(p);
    draging = dragging;
    vec = d;
}

void SelectType1::EndDrag() {
    draging = false;
    // A flick counts only if the drag has not already changed the page. The last delta decides:
    // above the threshold goes back a page, below its negative goes forward, and ClampPage holds
    // the result at either end.
    if (nowPage == oldPage) {
        if (moveX) {
            if (vec.x > movePageByDragSpeed) --nowPage;
            else if (vec.x < -movePageByDragSpeed) ++nowPage;
        }
        if (moveY) {
            if (vec.y > movePageByDragSpeed) --nowPage;
            else if (vec.y < -movePageByDragSpeed) ++nowPage;
        }
    }
    nowPage = ClampPage(nowPage);
}

void SelectType1::Update() {
    engine::RectTransform* rect = rectTransfrom.get();
    if (draging || !rect) return;
    // Capped at 1 so a long frame cannot overshoot: a moveSpeed of 10 covers a fifth of the
    // remaining way in 0.02 seconds and all of it from 0.1 seconds up.
    const float f = std::clamp(moveSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    engine::Vector2 p = rect->anchoredPosition();
    const engine::Vector2 alongX(oldAnchoredPosition.x - nowPage * pageDistance, oldAnchoredPosition.y);
    p = p + (alongX - p) * f;
    if (moveY) {
        const engine::Vector2 alongY(oldAnchoredPosition.x, oldAnchoredPosition.y - nowPage * pageDistance);
        p = p + (alongY - p) * f;
    }
    rect->set_anchoredPosition(p);
}
