#pragma once
// Plays widget tweens by name on a pointer event of its object: shows (or hides) every name of
// `ids`, whatever the tweens' current state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace Orvix::Widget {

class UITBtnTrigger : public engine::MonoBehaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerDownHandler {
    PR_TYPE(UITBtnTrigger, engine::MonoBehaviour)
public:
    enum class UITweenButtonEventType : int32_t { OnClick = 0, OnUp = 1, OnDown = 2 };

    UITweenButtonEventType type = UITweenButtonEventType::OnClick;
    bool useShow = true;
    std::vector<std::string> ids{std::string()};

    void Trigger();
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace Orvix::Widget
