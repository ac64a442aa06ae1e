/*
 * Keeps a list of registered points and moves their icons every frame. Points and blocks call in
 * through `single`, get an icon created under `map`, and store its image themselves; Project later
 * reads a point's image back. Project places and turns an icon, clamps it if wanted, and for the
 * player's point then scrolls and turns the map. Blocks are placed once and never enter the list.
 */
#include "gameplay/vehicles/MiniMap.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweenShortcuts.h"
#include "gameplay/vehicles/MiniMapKuai.h"
#include "gameplay/vehicles/MiniMapPoint.h"

using namespace engine;

engine::Handle<MiniMap> MiniMap::single;

PR_REGISTER(MiniMap) {
    type.Field("points", &MiniMap::points);
    type.Field("limits", &MiniMap::limits);
    type.Field("map", &MiniMap::map);
    type.Field("center", &MiniMap::center);
    type.Field("scale", &MiniMap::scale);
    type.Field("centeroffset", &MiniMap::centeroffset);
    type.Field("followPlayer", &MiniMap::followPlayer);
    type.Field("isAngleFollowPlayer", &MiniMap::isAngleFollowPlayer);
    type.Field("useRange", &MiniMap::useRange);
    type.Field("range", &MiniMap::range);
    type.Field("autoFreshRange", &MiniMap::autoFreshRange);
    type.Method("FreshRange", &MiniMap::FreshRange);
}

void MiniMap::Awake() { single = this; }

// Clears `single` only if it still names this map, so a newer map that has already taken over
// stays reachable.
void MiniMap::OnDestroy() {
    if (single.get() == this) single = nullptr;
}

// Measures once even with autoFreshRange off, so the range from the markers replaces the preset
// one when both markers exist.
void MiniMap::Start() {
    FreshRange();
    if (autoFreshRange) InvokeRepeating("FreshRange", 2, 2);
}

// Range is half the height between the top and bottom markers: at y 900 and 300 it becomes 300.
// With a marker missing, the old value stays.
void MiniMap::FreshRange() {
    if (!autoFreshRange && IsInvoking("FreshRange")) {
        CancelInvoke("FreshRange");  // switched off: stop for good
        return;
    }
    if (limits.size() < 2 || !limits[0] || !limits[1]) return;
    range = (limits[0]->position().y - limits[1]->position().y) / 2;
}

GameObject* MiniMap::AddPoint(MiniMapPoint* miniPoint) {
    if (!miniPoint || !map) return nullptr;
    // A point registers from both its enable and its start, so the duplicate check is what keeps
    // it from getting two icons.
    if (std::any_of(points.begin(), points.end(), [&](const Handle<MiniMapPoint>& p) { return p.get() == miniPoint; }))
        return nullptr;
    RectTransform* icon = RectTransform::Create(miniPoint->gameObject()->name(), map.get());
    auto* image = icon->gameObject()->AddComponent<Image>();
    image->set_sprite(miniPoint->pointSptite);
    image->set_raycastTarget(false);  // icons never take touches from the driving controls
    icon->set_sizeDelta(Vector2(miniPoint->width, miniPoint->height));
    icon->set_localScale(Vector3(1, 1, 1));
    image->set_color(miniPoint->uiColor);
    // Fades to transparent in one second and back, without end. The colour is set first because
    // the fade starts from its alpha.
    if (miniPoint->flashPoint) DOFade(image, 0, 1)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
    points.push_back(miniPoint);
    // Puts the player's icon just above the blocks and beneath the other points. The new point is
    // already counted: with 3 blocks and 4 points, 7 children minus 4 gives index 3, the first
    // place after the blocks.
    if (miniPoint->type == MiniPointType::Player)
        icon->SetSiblingIndex(map->childCount() - static_cast<int>(points.size()));
    return icon->gameObject();
}

// Clearing the image handle lets a later enable start afresh with a new icon. Entries whose point
// no longer exists are swept out in the same pass.
void MiniMap::RemovePoint(MiniMapPoint* miniPoint) {
    if (!miniPoint) return;
    if (Image* icon = miniPoint->inMiniMapUI.get()) Destroy(icon->gameObject());
    miniPoint->inMiniMapUI = nullptr;
    std::erase_if(points, [&](const Handle<MiniMapPoint>& p) { return !p || p.get() == miniPoint; });
}

GameObject* MiniMap::AddMapKuai(MiniMapKuai* block) {
    if (!block || !map) return nullptr;
    RectTransform* icon = RectTransform::Create(block->gameObject()->name(), map.get());
    auto* image = icon->gameObject()->AddComponent<Image>();
    image->set_sprite(block->mapSprite);
    image->set_raycastTarget(false);
    icon->set_sizeDelta(block->size);
    icon->set_localScale(Vector3(1, 1, 1));
    Vector3 world = block->transform()->position();
    icon->set_localPosition(Vector3(world.x, world.z, 0));
    // The offset is added to the anchored position that results from the world x and z, so it
    // shifts the block in map units.
    icon->set_anchoredPosition(icon->anchoredPosition() + block->offset);
    icon->set_localRotation(Quaternion::Euler(0, 0, -block->transform()->eulerAngles().y));
    // As first child the block lies beneath the point icons, whatever order they were created in;
    // of two blocks, the later one lies lower.
    icon->SetAsFirstSibling();
    image->set_color(block->uiColor);
    return icon->gameObject();
}

void MiniMap::Update() {
    for (size_t i = 0; i < points.size(); ++i)
        if (MiniMapPoint* p = points[i].get()) Project(p);
}

void MiniMap::Project(MiniMapPoint* point) {
    Image* image = point->inMiniMapUI.get();
    if (!image) return;
    auto* icon = dynamic_cast<RectTransform*>(image->transform());
    if (!icon) return;
    Vector3 world = point->transform()->position();
    // With scale 2 and centeroffset (10, 0), a point at world x 30, z 40 lands at (70, 80).
    icon->set_anchoredPosition(centeroffset + Vector2(world.x, world.z) * scale);
    // Heading grows clockwise seen from above, rotation on the map counter-clockwise, hence the
    // minus sign.
    icon->set_localRotation(Quaternion::Euler(0, 0, -point->transform()->eulerAngles().y));
    if (point->alwaysShow) Clamp(icon);
    if (point->type != MiniPointType::Player) return;
    // Scrolls by the negated icon position: an icon at (70, 80) moves the map to (-70, -80). This
    // uses the position after clamping, so it must follow the Clamp call.
    if (followPlayer && map) map->set_anchoredPosition(icon->anchoredPosition() * -1.0f);
    if (isAngleFollowPlayer && center) center->set_localRotation(Quaternion::Inverse(icon->localRotation()));
}

// Works on absolute positions instead of anchored ones, because the markers and the centre are
// compared with the icon across different parents.
void MiniMap::Clamp(RectTransform* icon) {
    Vector3 p = icon->position();
    if (useRange) {
        if (!center) return;
        Vector3 c = center->position();
        Vector3 d = p - c;
        // An icon outside the circle keeps its direction and is pulled to the rim: 150 to the
        // right with range 100 becomes 100 to the right.
        if (d.magnitude() > range) icon->set_position(c + d.normalized() * range);
        return;
    }
    // Each marker supplies one coordinate only, top and bottom the y, left and right the x. If one
    // is missing, the icon is not held at all.
    if (limits.size() < 4 || !limits[0] || !limits[1] || !limits[2] || !limits[3]) return;
    Vector3 clamped = p;
    if (clamped.y > limits[0]->position().y) clamped.y = limits[0]->position().y;
    if (clamped.y < limits[1]->position().y) clamped.y = limits[1]->position().y;
    if (clamped.x < limits[2]->position().x) clamped.x = limits[2]->position().x;
    if (clamped.x > limits[3]->position().x) clamped.x = limits[3]->position().x;
    if (clamped.x != p.x || clamped.y != p.y) icon->set_position(clamped);
}
