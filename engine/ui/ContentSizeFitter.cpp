/*
 * Applies the chosen fit to the component's own rectangle, one axis per call, with 0 for
 * horizontal and 1 for vertical. Enabling puts the component on LayoutRebuilder's list of
 * controllers and disabling takes it off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(ContentSizeFitter) {
    using F = ContentSizeFitter;
    ui::Property<F::FitMode>(
        type, "horizontalFit", [](const F& f) { return f.horizontalFit(); },
        [](F& f, F::FitMode m) { f.set_horizontalFit(m); });
    ui::Property<F::FitMode>(
        type, "verticalFit", [](const F& f) { return f.verticalFit(); },
        [](F& f, F::FitMode m) { f.set_verticalFit(m); });
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::RegisterController(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::UnregisterController(this); }

void ContentSizeFitter::FitAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    // An unconstrained axis keeps its size.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    // The axis index is cast straight to RectTransform::Axis, so that enum must keep horizontal at
    // 0 and vertical at 1.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
