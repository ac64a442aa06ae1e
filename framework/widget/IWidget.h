/*
 * Sets the contract by which a screen is identified, initialised, shown, hidden, updated and
 * destroyed, with its active and pooled state readable and settable.
 */
#pragma once
// What the widget stack asks of a screen.
#include "framework/widget/WidgetName.h"

namespace Orvix::Widget {

class IWidget {
public:
    // Virtual, so deleting a screen through an IWidget pointer runs its own destructor.
    virtual ~IWidget() = default;
    virtual WidgetName Id() const = 0;
    virtual void set_Id(WidgetName id) = 0;
    virtual bool IsActive() const = 0;
    virtual void set_IsActive(bool active) = 0;
    virtual bool IsPoolOnLoad() const = 0;
    virtual void set_IsPoolOnLoad(bool pooled) = 0;
    virtual void Init() = 0;
    virtual void Show(bool IsPlayTween) = 0;
    virtual void Hide(bool IsPlayTween) = 0;
    virtual void UpdateWidget() = 0;
    virtual void DestroyWidget() = 0;
};

}  // namespace Orvix::Widget
