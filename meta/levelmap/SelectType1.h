#pragma once
// A drag-paged panel: a drag moves the panel and finds the page under it, a quick last move at
// the end of a drag (a flick) steps one page, and between drags the panel glides to its page.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "meta/levelmap/PageSelect.h"

class SelectType1 : public PageSelect,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
    PR_TYPE(SelectType1, PageSelect)
public:
    bool draging = false;
    float moveScale = 3;
    float moveSpeed = 5;
    float movePageByDragSpeed = 50;
    engine::Handle<engine::RectTransform> rectTransfrom;
    bool moveX = true, moveY = false;
    bool fixLimit = false;
    float pageDistance = 1280;
    engine::Vector2 vec;
    engine::Vector2 oldAnchoredPosition;
    int oldPage = 0;
    float screenScale = 1;

    // The drag steps, callable without a pointer (tests, scripted paging).
    void Drag(const engine::Vector2& delta, bool dragging);
    void EndDrag();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override {}
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

private:
    int PageAt(float offset) const;
};
