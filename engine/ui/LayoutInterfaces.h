#pragma once
// What the layout pass asks of components. The pass runs every frame for each layout root:
// widths bottom-up (CalculateLayoutInputHorizontal), then top-down (SetLayoutHorizontal), then
// heights the same way, so a child's height may depend on the width its parent gave it.
namespace engine {

// Reports min, preferred and flexible sizes. A negative value means "no opinion"; among the
// components of one object the highest layoutPriority with an opinion wins, ties take the
// largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions: its own (self controllers) or its children's (layout groups).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children: children of a layout group belong to its layout.
class ILayoutGroup : public ILayoutController {};

// A controller of its own rectangle (content size fitter); runs before groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Lets an object leave its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
