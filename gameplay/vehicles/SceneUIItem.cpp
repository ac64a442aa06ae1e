/*
 * Keeps a UI item at the screen position of a world object. Start finds the canvas and layer by
 * name, works out the scale from pixels to canvas units and moves the item under the layer. Update
 * then projects the target and applies that scale. Start sets ready_ last, so Update does nothing
 * on an item that failed and is due to be destroyed.
 */
#include "gameplay/vehicles/SceneUIItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

PR_REGISTER(SceneUIItem) {
    type.Field("target", &SceneUIItem::target);
    type.Field("TargetCanvas", &SceneUIItem::TargetCanvas);
    type.Field("TargetUILayer", &SceneUIItem::TargetUILayer);
}

void SceneUIItem::Start() {
    GameObject* canvas = TargetCanvas.empty() ? nullptr : GameObject::Find(TargetCanvas);
    if (!canvas) {
        Log::Error("NoTargetCanvas", gameObject());
        Destroy(gameObject());
        return;
    }
    GameObject* layer = GameObject::Find("/" + TargetCanvas + "/" + TargetUILayer);
    // An empty layer name would leave a path ending in a slash, so it is refused whatever the
    // search returned.
    if (!layer || TargetUILayer.empty()) {
        Log::Error("NoTargetUILayer", gameObject());
        Destroy(gameObject());
        return;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(canvas->transform())) {
        Vector2 size = rect->size();
        // A canvas 1280 wide on a 1920 pixel screen gives about 0.667, so pixel 960 lands at 640.
        // Measured once, so a later change of screen size is not followed.
        if (Screen::width() > 0) horizontal_ = size.x / Screen::width();
        if (Screen::height() > 0) vertical_ = size.y / Screen::height();
    }
    transform()->SetParent(layer->transform(), false);
    transform()->set_localScale(Vector3(1, 1, 1));
    ready_ = true;
}

void SceneUIItem::Update() {
    if (!ready_ || !target) return;
    Camera* camera = Camera::main();
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!camera || !rect) return;
    Vector3 screen = camera->WorldToScreenPoint(target->position());
    rect->set_anchoredPosition(Vector2(screen.x * horizontal_, screen.y * vertical_));
}
