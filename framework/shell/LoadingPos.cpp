/*
 * Takes one fraction per frame from the Loading controller, or 0 when there is none, and applies
 * it to two optional targets: the fill of an image and the x of a marker. MinPos and MaxPos set
 * the marker's range and can be captured from its present position.
 */
#include "framework/shell/LoadingPos.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(LoadingPos) {
    type.Field("loadvulae", &LoadingPos::loadvulae);
    type.Field("MinPos", &LoadingPos::MinPos);
    type.Field("MaxPos", &LoadingPos::MaxPos);
    type.Field("schledule", &LoadingPos::schledule);
    type.Field("rectpos", &LoadingPos::rectpos);
    type.Method("GetCurrentPos", &LoadingPos::GetCurrentPos);
    type.Method("GetCurrentPos2", &LoadingPos::GetCurrentPos2);
}

void LoadingPos::GetCurrentPos() {
    if (RectTransform* r = rectpos.get()) MinPos = r->anchoredPosition().x;
}

void LoadingPos::GetCurrentPos2() {
    if (RectTransform* r = rectpos.get()) MaxPos = r->anchoredPosition().x;
}

void LoadingPos::Update() {
    // Looked up once: a bar without a controller must not search the scene every frame.
    if (!loadvulae && !searched_) loadvulae = FindObjectOfType<Loading>();
    // Set even when the controller was assigned beforehand, so one that is lost later is not
    // searched for either.
    searched_ = true;
    if (!loadvulae) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("LoadingPos: no Loading controller to follow; the bar stays empty", gameObject());
        }
        shown_ = 0;
    } else {
        shown_ = loadvulae->value;
    }
    if (RectTransform* r = rectpos.get()) {
        Vector2 p = r->anchoredPosition();
        // Linear between the two ends: MinPos -200, MaxPos 200 and a value of 0.25 give x = -100.
        // MinPos may be the larger one, and the marker then moves left.
        p.x = MinPos + (MaxPos - MinPos) * shown_;
        r->set_anchoredPosition(p);
    }
    if (Image* bar = schledule.get()) bar->set_fillAmount(shown_);
}
