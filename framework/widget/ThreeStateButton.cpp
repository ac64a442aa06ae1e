/*
 * Shows a button's chosen and notification states by switching a marker object, the button's own
 * graphic and a red point. The marker, point and graphic are each tested before use, so a button
 * may lack some of them. Choosing writes the red point's image while lighting writes its object,
 * so neither call undoes the other, whatever their order.
 */
#include "framework/widget/ThreeStateButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

PR_REGISTER(ThreeStateButton) {
    type.Field("_button", &ThreeStateButton::_button);
    type.Field("redPoint", &ThreeStateButton::redPoint);
    type.Field("selectedObj", &ThreeStateButton::selectedObj);
    type.Field("choosed", &ThreeStateButton::choosed);
    type.Field("ishide", &ThreeStateButton::ishide);
    type.Method("SetChoosed", &ThreeStateButton::SetChoosed);
    type.Method("SetResPoint", &ThreeStateButton::SetResPoint);
    type.Method("SetLight", &ThreeStateButton::SetLight);
}

// The button's target graphic wins over an Image on the button's object; this object's Image is
// used only when no button is set. The result may be null.
engine::Graphic* ThreeStateButton::OwnImage() const {
    if (engine::Button* b = _button.get()) {
        if (engine::Graphic* g = b->targetGraphic()) return g;
        return b->GetComponent<engine::Image>();
    }
    return GetComponent<engine::Image>();
}

void ThreeStateButton::SetChoosed(bool setChoosed) {
    if (engine::GameObject* marker = selectedObj.get()) marker->SetActive(setChoosed);
    if (ishide)
        if (engine::Graphic* own = OwnImage()) own->set_enabled(!setChoosed);
    if (engine::Image* point = redPoint.get()) point->set_enabled(!setChoosed);
    choosed = setChoosed;
}

void ThreeStateButton::SetResPoint(bool setEnable) {
    if (engine::Image* point = redPoint.get()) point->gameObject()->SetActive(setEnable);
}

void ThreeStateButton::SetLight(bool isLight) {
    engine::Image* point = redPoint.get();
    if (!point) {
        engine::Log::Warning("ThreeStateButton " + gameObject()->name() + " has no red point to light", this);
        return;
    }
    if (point->gameObject()->activeSelf() != isLight) point->gameObject()->SetActive(isLight);
}

void ThreeStateButton::Reset() {
    _button = GetComponent<engine::Button>();
    // Only direct children are searched. Of several matches the last wins, and a missing child
    // leaves the earlier reference in place.
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "RedPoint") redPoint = child->gameObject()->GetComponent<engine::Image>();
        if (child->gameObject()->name() == "SelectedImage") selectedObj = child->gameObject();
    }
}
