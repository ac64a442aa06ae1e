/*
 * Keeps the list of enabled cameras and converts points between world space, viewport space (0..1
 * across the camera's rect) and pixels of its target. World points go through the view matrix,
 * then the projection, then the divide by w. The way back rebuilds the point from the view's half
 * height and width at the given depth, with no inverse projection. Both directions rely on
 * pixelRect() for the aspect ratio and pixel offsets. Nothing is cached, so a change to a field or
 * the transform shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<Camera>& Cameras() {
    // Built on first use, so it exists whichever camera enables first.
    static EnabledList<Camera> list;
    return list;
}
}  // namespace

PR_REGISTER(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("depth", &Camera::depth);
    type.Field("targetTexture", &Camera::targetTexture);
    type.Field("rect", &Camera::rect);
}

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

Camera* Camera::main() {
    for (Camera* c : Cameras().Live())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return Cameras().Live(); }

Vector2 Camera::targetSize() const {
    if (targetTexture) return Vector2(static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height()));
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Camera::pixelRect() const {
    Vector2 size = targetSize();
    // The edges are clamped rather than the size, so a rect hanging over the target is cut. With x
    // 0.5 and width 1 on a target 800 wide, the edges become 0.5 and 1, giving pixels 400 to 800.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    // A rect with negative size collapses to an empty one here, which aspect() and
    // ScreenToViewportPoint() check for.
    return Rect::MinMaxRect(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out on purpose: a scaled parent must not stretch the view. The z
    // flip comes after the inverse, so a point 5 units ahead ends at z = -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Degenerate planes would give a singular matrix; keep them apart.
    if (orthographic) {
        // The near plane may be zero or negative here, as no divide by depth takes place; the far
        // plane alone is pushed away from it.
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, std::max(farClipPlane, nearClipPlane + 1e-3f));
    }
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-3f, 179.0f), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Matrix4x4 view = worldToCameraMatrix();
    Vector3 v = view.MultiplyPoint3x4(p);
    Vector4 clip = projectionMatrix() * Vector4(v.x, v.y, v.z, 1.0f);
    float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    // The divide leaves -1..1, which is mapped to 0..1. The z returned is the distance ahead,
    // negative for points behind the camera, so callers should test it before using x and y.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -v.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // In perspective the view grows with depth: at 60 degrees and depth 10 the half height is 10 *
    // tan(30°), about 5.77. At depth 0 every viewport point falls on the camera itself.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    Vector3 local((v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, -v.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
    // Orthographic rays are parallel; perspective rays fan out from the camera position through
    // the near point.
    if (orthographic) return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
