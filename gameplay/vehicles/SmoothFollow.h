#pragma once
// The play scene's one camera rig. It follows `target` according to a named view chosen from
// `cameraList`; the level rule and the mission steps switch views by name, as a cut, a smooth
// move or behind a black fade, and shake it on crashes.
//
// The rig's object has a child "AnchorPoint" (placed at the view's offset and distance) and the
// rendering camera sits under that child. The rig itself sits on the target (or eases toward it
// with position damping) and turns with it.
//
//   follow->target = car->transform();
//   follow->ChangeCameraByName("Camera", true);                // ease into the view
//   follow->ChangeCameraByName("FristView", false);            // cut: in place at once
//   follow->ChangeCameraByNameWithFade("Camera1", 0.3f, 0.5f); // switch when the screen is black
//   follow->ShakeCamera(0.5f, 1, 50, 90, false);
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/vehicles/SmoothFollowData.h"

class SmoothFollow : public engine::MonoBehaviour {
    PR_TYPE(SmoothFollow, engine::MonoBehaviour)
public:
    SmoothFollowUpdateType updateType = SmoothFollowUpdateType::Update;
    // What is followed; nothing moves without it.
    engine::Handle<engine::Transform> target;
    // The active view: always a private copy of a list entry.
    SmoothFollowData nowFollowData;
    // The named views (scene data).
    std::vector<SmoothFollowData> cameraList;
    // Eased rig angles and anchor local position.
    engine::Vector3 wantAngle{0, 0, 0};
    engine::Vector3 wantPosition{0, 0, 0};
    float jumpangleOffset = 0;
    // The "AnchorPoint" child, found on first need.
    engine::Handle<engine::Transform> AnchorPoint;
    // The view waiting for a faded switch (none when the name was unknown).
    std::optional<SmoothFollowData> sfdsave;
    // The target's position last frame and its measured velocity.
    engine::Vector3 oldSpeed{0, 0, 0};
    engine::Vector3 targetSpeed{0, 0, 0};
    // When set, becomes the target the next time a view is applied.
    engine::Handle<engine::Transform> nextTarget;
    bool isShaking = false;

    // The first list entry with that name, or null.
    const SmoothFollowData* ReturnCamera(const std::string& name) const;
    // GetCameraValue(ReturnCamera(name), smooth).
    void ChangeCameraByName(const std::string& name, bool smooth);
    // Makes a copy of `data` the active view. Without data: logs "没有这个名字的摄像头." and
    // keeps the current view. A cut (not smooth) places the rig and anchor at once.
    void GetCameraValue(const SmoothFollowData* data, bool smooth);
    // Remembers the named view and fades the screen to black; at black the view is applied as
    // a cut (FadeChange). While a fade runs no new one starts: only the remembered view changes.
    void ChangeCameraByNameWithFade(const std::string& name, float fadeTime, float holdTime);
    // Applies the remembered view as a cut (called by name when the fade is black).
    void FadeChange();
    void ChangeTarget(engine::Transform* t);
    // Replaces every list entry of that name with `data`.
    void FreashCameraData(const std::string& name, const SmoothFollowData& data);
    // Replaces the first list entry named like `data`; when that is the active view, the new
    // entry becomes it. Logs "Override:<name>".
    void OverrideCamera(const SmoothFollowData& data);
    // Shakes the camera under the anchor (position shake of the tweening library). Ignored while
    // a shake runs or when the active view does not allow shakes.
    void ShakeCamera(float duration, float strength, int vibrato, float randomness, bool snapping);

    // One step of the rig; `cut` places everything exactly (used by cut switches).
    void UpdateCamera(bool cut);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    // Finds the "AnchorPoint" child; false when there is none yet.
    bool FindAnchor();
    void MeasureTargetSpeed();
    // LateUpdate of an Update rig: a view from inside the target is put back on its drawn pose.
    void KeepSeatOnTarget();
    engine::TweenHandle shake_;
};
