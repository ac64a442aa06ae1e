#pragma once
// The layout sizes of an object, combined over its layout elements (the highest priority with
// an opinion wins; equal priorities take the largest value). Axis 0 is the width, 1 the height.
namespace engine {

class RectTransform;
class ILayoutElement;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // At least the min size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    // The three at once (what a layout group asks of each child).
    static void GetLayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);

    enum class Property { Min, Preferred, Flexible };
    static float GetLayoutProperty(const RectTransform* rect, Property property, int axis, float defaultValue);
};

}  // namespace engine
