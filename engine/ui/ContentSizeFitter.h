#pragma once
// Sizes its own rectangle to the min or preferred size of its content (the layout elements on
// its object, a layout group among them), keeping its anchors.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    PR_TYPE(ContentSizeFitter, UIBehaviour)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode m) {
        fit_[0] = m;
        SetLayoutSettingDirty();
    }
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode m) {
        fit_[1] = m;
        SetLayoutSettingDirty();
    }

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }
    ILayoutController* AsLayoutController() override { return this; }
    bool IsLayoutSelfController() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAlongAxis(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine

PR_ENUM_NAMES(engine::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")
