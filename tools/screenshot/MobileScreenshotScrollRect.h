#pragma once
// Passes the gallery drag area's begin-drag, drag and end-drag pointer events on to three
// bindable events (the template binds the first and last to the gallery's OnBeginDrag and
// OnEndDrag). It sits beside the area's ScrollRect, which moves the strip.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace MobileScreenshot {

class MobileScreenshotScrollRect : public engine::MonoBehaviour,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
    PR_TYPE(MobileScreenshotScrollRect, engine::MonoBehaviour)
public:
    engine::UIEvent<> onBeginDragEvent;
    engine::UIEvent<> onDragEvent;
    engine::UIEvent<> onEndDragEvent;

    void OnBeginDrag(engine::PointerEventData&) override { onBeginDragEvent.Invoke(); }
    void OnDrag(engine::PointerEventData&) override { onDragEvent.Invoke(); }
    void OnEndDrag(engine::PointerEventData&) override { onEndDragEvent.Invoke(); }
};

}  // namespace MobileScreenshot
