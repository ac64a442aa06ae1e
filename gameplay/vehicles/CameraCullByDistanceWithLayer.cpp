/*
 * Copies the distances into the camera on the same object once, at Awake, so later edits to
 * cullDistance do not reach that camera by themselves. The authoring methods rewrite only this
 * component's lists, using 1000 as the far plane when there is no camera.
 */
#include "gameplay/vehicles/CameraCullByDistanceWithLayer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

using namespace engine;

PR_REGISTER(CameraCullByDistanceWithLayer) {
    type.Field("layerName", &CameraCullByDistanceWithLayer::layerName);
    type.Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance);
}

void CameraCullByDistanceWithLayer::Awake() {
    auto* camera = gameObject()->GetComponent<Camera>();
    if (!camera) return;
    // Layers past the end of a short cullDistance get 0.
    for (size_t i = 0; i < camera->layerCullDistances.size(); ++i)
        camera->layerCullDistances[i] = i < cullDistance.size() ? cullDistance[i] : 0.0f;
}

void CameraCullByDistanceWithLayer::DefaultData() {
    auto* camera = gameObject()->GetComponent<Camera>();
    float far = camera ? camera->farClipPlane : 1000;
    layerName.resize(32);
    cullDistance.assign(32, far);
    for (int i = 0; i < 32; ++i) layerName[static_cast<size_t>(i)] = LayerMask::LayerToName(i);
}

void CameraCullByDistanceWithLayer::FreashData() {
    auto* camera = gameObject()->GetComponent<Camera>();
    float far = camera ? camera->farClipPlane : 1000;
    // resize keeps existing entries, so only added distances take the far plane here.
    cullDistance.resize(32, far);
    for (float& d : cullDistance)
        if (d <= 0) d = far;
}
