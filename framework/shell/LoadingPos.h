#pragma once
// The loading scene's progress bar: the fill of `schledule` and, when set, the x of a marker
// follow the value of the scene's Loading controller every frame.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/Loading.h"

class LoadingPos : public engine::MonoBehaviour {
    PR_TYPE(LoadingPos, engine::MonoBehaviour)
public:
    engine::Handle<Loading> loadvulae;  // looked up in the scene once when not set
    float MinPos = 0;                   // the marker's x at 0
    float MaxPos = 0;                   // the marker's x at 1
    engine::Handle<engine::Image> schledule;
    engine::Handle<engine::RectTransform> rectpos;

    // Authoring aids: the marker's current x becomes MinPos / MaxPos.
    void GetCurrentPos();
    void GetCurrentPos2();

    // The value shown this frame.
    float shownValue() const { return shown_; }

    void Update() override;

private:
    float shown_ = 0;
    bool warned_ = false;
    bool searched_ = false;
};
