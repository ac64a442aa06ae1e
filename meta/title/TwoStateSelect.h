#pragma once
// An exclusive selection marker: all instances in a scene share one selection through the bus
// message "setNoSelect", so at most one shows its marker at a time.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"

class TwoStateSelect : public engine::MonoBehaviour {
    PR_TYPE(TwoStateSelect, engine::MonoBehaviour)
public:
    bool isSelect = false;  // authored initial state, then the current one
    engine::Handle<engine::Image> tapImage;

    // Deselects every registered instance (this one too), then shows this one's marker.
    void setSelect();
    void setNoSelect();

    void Start() override;
};
