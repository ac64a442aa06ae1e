#pragma once
// Per-layer draw distances for its camera: at creation the camera's cull distance of layer n
// becomes `cullDistance[n]` (0: the far clip plane), so small town objects stop drawing sooner
// than the ground and roads.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

class CameraCullByDistanceWithLayer : public engine::MonoBehaviour {
    PR_TYPE(CameraCullByDistanceWithLayer, engine::MonoBehaviour)
public:
    std::vector<std::string> layerName = std::vector<std::string>(32);
    std::vector<float> cullDistance = std::vector<float>(32, 0.0f);

    void Awake() override;
    // Authoring: every distance := the far clip plane, and the layer names refreshed.
    void DefaultData();
    // Authoring: every distance of 0 or less := the far clip plane.
    void FreashData();
};
