#pragma once
// The play scene's mini-map: registered points drawn as icons at their top-down positions (world
// x, z times `scale`, plus `centeroffset`) over static blocks, icons held inside the visible area
// (the four `limits` markers, or a circle of `range` around `center`), and optionally the map
// scrolled so the player's icon stays centred and turned with the player's heading. `single` is
// set when the map is created, so points in the same scene never start before it exists.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class MiniMapPoint;
class MiniMapKuai;

class MiniMap : public engine::MonoBehaviour {
    PR_TYPE(MiniMap, engine::MonoBehaviour)
public:
    static engine::Handle<MiniMap> single;

    std::vector<engine::Handle<MiniMapPoint>> points;
    std::vector<engine::Handle<engine::Transform>> limits;   // 0 top, 1 bottom, 2 left, 3 right
    engine::Handle<engine::RectTransform> map;
    engine::Handle<engine::RectTransform> center;
    float scale = 1;
    engine::Vector2 centeroffset{0, 0};
    bool followPlayer = false;
    bool isAngleFollowPlayer = false;
    bool useRange = false;
    float range = 1;
    bool autoFreshRange = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The point's new icon, or none when the point is already registered.
    engine::GameObject* AddPoint(MiniMapPoint* miniPoint);
    void RemovePoint(MiniMapPoint* miniPoint);
    engine::GameObject* AddMapKuai(MiniMapKuai* miniMapKuai);
    void FreshRange();

private:
    void Project(MiniMapPoint* point);
    void Clamp(engine::RectTransform* icon);
};
