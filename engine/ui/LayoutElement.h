/*
 * Stores fixed answers for the layout queries: sizes and priority are read through ILayoutElement,
 * the opt-out flag through ILayoutIgnorer by the parent's group. Nothing is computed here, so the
 * calculate hooks keep their empty defaults. Setters store first and then call
 * SetLayoutSettingDirty, even if the value is unchanged.
 */
#pragma once
// Overrides the layout sizes of its object (any value below 0 leaves that one to the other
// components), or takes it out of its parent's layout with ignoreLayout.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    PR_TYPE(LayoutElement, UIBehaviour)
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void set_ignoreLayout(bool v) {
        ignoreLayout_ = v;
        SetLayoutSettingDirty();
    }
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float v) {
        minWidth_ = v;
        SetLayoutSettingDirty();
    }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float v) {
        minHeight_ = v;
        SetLayoutSettingDirty();
    }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float v) {
        preferredWidth_ = v;
        SetLayoutSettingDirty();
    }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float v) {
        preferredHeight_ = v;
        SetLayoutSettingDirty();
    }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float v) {
        flexibleWidth_ = v;
        SetLayoutSettingDirty();
    }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float v) {
        flexibleHeight_ = v;
        SetLayoutSettingDirty();
    }
    int layoutPriority() const override { return layoutPriority_; }
    void set_layoutPriority(int v) {
        layoutPriority_ = v;
        SetLayoutSettingDirty();
    }

    // The conversion to the interface type happens here, where the full class is known; with
    // several bases the interface pointer may differ from the object's own address.
    ILayoutElement* AsLayoutElement() override { return this; }
    ILayoutIgnorer* AsLayoutIgnorer() override { return this; }

private:
    bool ignoreLayout_ = false;
    // Negative means no opinion, whereas 0 is a real override that forces the size to zero.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Above the interface default of 0, so an override set here beats a LayoutGroup on the same
    // object.
    int layoutPriority_ = 1;
};

}  // namespace engine
