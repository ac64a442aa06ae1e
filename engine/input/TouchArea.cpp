/*
 * Turns the drag of one captured finger into a two-axis speed, and stays listed with
 * TouchAreaInput from OnEnable until OnDisable.
 */
#include "engine/input/TouchArea.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/input/TouchAreaInput.h"

namespace engine {

PR_REGISTER(TouchArea) {
    type.Field("horizontalAxisName", &TouchArea::horizontalAxisName);
    type.Field("verticalAxisName", &TouchArea::verticalAxisName);
    type.Field("sensitivity", &TouchArea::sensitivity);
    type.Field("area", &TouchArea::area);
}

void TouchArea::OnEnable() { TouchAreaInput::Register(this); }

void TouchArea::OnDisable() {
    TouchAreaInput::Unregister(this);
    // Without these resets, axisValue would go on reporting the last drag while the area is
    // disabled.
    capture_.Reset();
    value_ = Vector2();
}

void TouchArea::PollTouches() {
    capture_.Update(area);
    value_ = capture_.held() ? TouchCapture::DragAxes(capture_.delta(), Time::unscaledDeltaTime(), sensitivity) : Vector2();
}

}  // namespace engine
