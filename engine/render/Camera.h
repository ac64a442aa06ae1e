#pragma once
// A view of the scene: perspective or orthographic, a layer mask, a clear colour, a viewport rect
// (0..1 of its target) and an optional target texture. Cameras draw in order of depth (lowest
// first); those with a target texture before those on the screen. Screen points are in pixels of
// the camera's target (the virtual screen, origin bottom left); z is the distance in front of the
// camera in world units. Template fields: fieldOfView, nearClipPlane, farClipPlane, orthographic,
// orthographicSize, cullingMask, clearFlags (1 Skybox, 2 SolidColor, 3 Depth, 4 Nothing),
// backgroundColor, depth, targetTexture, rect.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    PR_TYPE(Camera, Behaviour)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    int cullingMask = -1;        // bit n shows layer n
    // Per layer: objects farther than this from the camera are not drawn; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    float depth = 0;
    std::shared_ptr<RenderTexture> targetTexture;
    Rect rect{0, 0, 1, 1};

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // Size of what it draws into: the target texture or the virtual screen.
    Vector2 targetSize() const;
    // The viewport in target pixels.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // World to camera space (camera looks down -z there, as OpenGL expects).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // Camera space to OpenGL clip space.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
