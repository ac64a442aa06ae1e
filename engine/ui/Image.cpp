/*
 * Turns a sprite and the fill settings into quads and triangles for the canvas. PopulateMesh picks
 * a generator by type_; each one takes positions from the pixel-adjusted rectangle and texture
 * coordinates from OuterUV, with InnerUV added where borders count. Sprite sizes are in texture
 * pixels and are divided by pixelsPerUnit before they meet canvas sizes, so layout, native size,
 * borders and tiles share one scale. Setters only store a value and mark the graphic dirty;
 * geometry is made later, when PopulateMesh runs. The radial fills work in a unit square and are
 * mapped to position and texture at the end.
 */
#include "engine/ui/Image.h"

#include <cstring>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

// Values are registered through getter and setter pairs, so a write by name gets the same clamping
// and dirty marks as a call from code.
PR_REGISTER(Image) {
    ui::Property<std::shared_ptr<Sprite>>(
        type, "sprite", [](const Image& i) { return i.sprite(); },
        [](Image& i, std::shared_ptr<Sprite> s) { i.set_sprite(s); });
    ui::Property<Image::Type>(
        type, "type", [](const Image& i) { return i.type(); }, [](Image& i, Image::Type t) { i.set_type(t); });
    ui::Property<bool>(
        type, "preserveAspect", [](const Image& i) { return i.preserveAspect(); },
        [](Image& i, bool v) { i.set_preserveAspect(v); });
    ui::Property<bool>(
        type, "fillCenter", [](const Image& i) { return i.fillCenter(); },
        [](Image& i, bool v) { i.set_fillCenter(v); });
    ui::Property<Image::FillMethod>(
        type, "fillMethod", [](const Image& i) { return i.fillMethod(); },
        [](Image& i, Image::FillMethod m) { i.set_fillMethod(m); });
    ui::Property<float>(
        type, "fillAmount", [](const Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.set_fillAmount(v); });
    ui::Property<bool>(
        type, "fillClockwise", [](const Image& i) { return i.fillClockwise(); },
        [](Image& i, bool v) { i.set_fillClockwise(v); });
    ui::Property<int>(
        type, "fillOrigin", [](const Image& i) { return i.fillOrigin(); },
        [](Image& i, int v) { i.set_fillOrigin(v); });
    ui::Property<float>(
        type, "pixelsPerUnitMultiplier", [](const Image& i) { return i.pixelsPerUnitMultiplier(); },
        [](Image& i, float v) { i.set_pixelsPerUnitMultiplier(v); });
}

namespace {

// Defaults to the whole texture, which is what callers get when there is no usable texture.
struct UVRect {
    Vector2 min{0, 0}, max{1, 1};
};

// Divides the sprite's pixel rectangle by the texture size: pixels 64 to 128 of a 256 wide texture
// give 0.25 to 0.5. The size check also keeps the division away from zero.
UVRect OuterUV(const Sprite* s) {
    UVRect uv;
    if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return uv;
    float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
    uv.min = Vector2(s->rect.xMin() / w, s->rect.yMin() / h);
    uv.max = Vector2(s->rect.xMax() / w, s->rect.yMax() / h);
    return uv;
}

// The area inside the borders, where border x, y, z, w are left, bottom, right, top in pixels.
// With pixels 64 to 128 of 256 and 8 pixel side borders, u runs from 72/256 to 120/256.
UVRect InnerUV(const Sprite* s) {
    UVRect uv = OuterUV(s);
    if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return uv;
    float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
    uv.min = Vector2((s->rect.xMin() + s->border.x) / w, (s->rect.yMin() + s->border.y) / h);
    uv.max = Vector2((s->rect.xMax() - s->border.z) / w, (s->rect.yMax() - s->border.w) / h);
    return uv;
}

// Borders shrink evenly when the rectangle is smaller than both of them together.
Vector4 AdjustedBorders(Vector4 border, const Rect& r) {
    // The border is a copy, so shrinking it through these pointers leaves the caller's value
    // alone. Axis 0 pairs left with right, axis 1 bottom with top.
    float sizes[2] = {r.width, r.height};
    float* lo[2] = {&border.x, &border.y};
    float* hi[2] = {&border.z, &border.w};
    for (int axis = 0; axis < 2; ++axis) {
        float combined = *lo[axis] + *hi[axis];
        // A width of 30 with borders 20 and 40 gives ratio 0.5, so they become 10 and 20 and meet
        // without crossing. The zero test matters for a negative size without borders, which would
        // otherwise divide by zero.
        if (sizes[axis] < combined && combined != 0) {
            float ratio = sizes[axis] / combined;
            *lo[axis] *= ratio;
            *hi[axis] *= ratio;
        }
    }
    return border;
}

// One stretch along an axis: positions p0 to p1 show texture coordinates u0 to u1.
struct Segment {
    float p0, p1, u0, u1;
};

// Positions and texture coordinates along one axis for a tiled image: fixed borders and as many
// whole tiles as fit, the last one cut.
std::vector<Segment> TileSegments(float start, float end, float b0, float b1, float tile, float outer0, float inner0,
                                  float inner1, float outer1) {
    std::vector<Segment> segs;
    if (b0 > 0) segs.push_back({start, start + b0, outer0, inner0});
    // The space between the borders; when they use up the whole length, only the border segments
    // are made.
    float c0 = start + b0, c1 = end - b1;
    if (c1 > c0) {
        // Without a positive tile size the loop below could not advance, so the middle is one
        // stretched piece.
        if (tile <= 0) {
            segs.push_back({c0, c1, inner0, inner1});
        } else {
            // The small tolerance stops rounding errors from adding a sliver of a tile at the end.
            for (float x = c0; x < c1 - 1e-4f; x += tile) {
                float xe = std::min(x + tile, c1);
                // A cut tile shows only its share of the texture instead of squeezing it. For tile
                // 40 over 0 to 100 the pieces are 0-40, 40-80 and 80-100, and the last takes half
                // of the inner range.
                segs.push_back({x, xe, inner0, inner0 + (inner1 - inner0) * (xe - x) / tile});
            }
        }
    }
    if (b1 > 0) segs.push_back({end - b1, end, inner1, outer1});
    return segs;
}

// The part of a rectangle inside a sector from `center` (in the unit square), starting at
// `startDeg` and turning by `sweepDeg` (negative: clockwise), as a fan of triangles.
void AddSector(UIMesh& mesh, const Rect& r, const UVRect& uv, Vector2 c, float startDeg, float sweepDeg,
               Color32 color) {
    if (std::fabs(sweepDeg) < 1e-4f) return;
    // Follows a ray from the centre to the edge of the unit square, taking the nearest side it
    // meets. From (0.5, 0.5) at 0 degrees t is 0.5 and the point is (1, 0.5). Near-zero components
    // are ignored: from corner (0, 0) at 90 degrees, a cosine rounded to a tiny negative number
    // would give t = 0 and collapse the point onto the centre.
    auto boundary = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        float t = Mathf::Infinity;
        if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
        else if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        else if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        if (!std::isfinite(t)) t = 0;
        return c + d * t;
    };
    float span = std::fabs(sweepDeg);
    float dir = sweepDeg > 0 ? 1.0f : -1.0f;
    // Square corners inside the sweep must become fan points, or the outline would cut straight
    // across them.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = k - c;
        // A corner that is itself the centre has no direction, as in Radial90.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Angle from the start, measured in the turning direction and brought into 0 to 360.
        // Centre (0.5, 0.5), start 90, sweep -180: corner (1, 1) at 45 degrees gives 45 and (1, 0)
        // gives 135, both kept; (0, 0) gives 225 and (0, 1) gives 315, both outside. The result is
        // the right half.
        float u = std::fmod((deg - startDeg) * dir, 360.0f);
        if (u < 0) u += 360;
        // Corners lying on the start or end ray are left out, since boundary() already yields
        // those points and a repeat would make an empty triangle.
        if (u > 1e-3f && u < span - 1e-3f) corners.emplace_back(u, k);
    }
    // The corners were visited in a fixed order; the fan needs them in sweep order.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vector2> pts;
    pts.push_back(boundary(startDeg));
    for (auto& k : corners) pts.push_back(k.second);
    pts.push_back(boundary(startDeg + sweepDeg));
    // The same unit-square point feeds both mappings, so the picture stays in place while the
    // sector grows.
    auto pos = [&](Vector2 n) { return Vector2(r.x + n.x * r.width, r.y + n.y * r.height); };
    auto tex = [&](Vector2 n) { return uv.min + Vector2::Scale(n, uv.max - uv.min); };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 p[3] = {pos(c), pos(pts[i]), pos(pts[i + 1])};
        Vector2 t[3] = {tex(c), tex(pts[i]), tex(pts[i + 1])};
        mesh.AddTriangle(p, t, color);
    }
}

}  // namespace

void Image::set_sprite(const std::shared_ptr<Sprite>& s) {
    if (sprite_ == s) return;
    sprite_ = s;
    SetAllDirty();
}

void Image::set_fillAmount(float v) {
    // The generators multiply sizes and angles by this value and rely on it staying within 0 to 1.
    fillAmount_ = Mathf::Clamp01(v);
    SetVerticesDirty();
}

// The canvas's pixel density scales sliced borders and tiles; it is no setting of the image's.
uint64_t Image::MeshKey() {
    // The key is the exact bit pattern of the scale, so any change in that number gives a
    // different key. memcpy reads the bits without breaking the aliasing rules.
    float ppu = pixelsPerUnit();
    uint32_t bits;
    std::memcpy(&bits, &ppu, sizeof bits);
    return bits;
}

// A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels cover 32
// units. Missing sprite or canvas counts as 100, and a value of zero or less yields 1, which keeps
// the result usable as a divisor.
float Image::pixelsPerUnit() const {
    float spritePPU = activeSprite() ? activeSprite()->pixelsPerUnit : 100.0f;
    float reference = 100;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    if (spritePPU <= 0 || reference <= 0) return 1;
    return spritePPU / reference;
}

bool Image::hasBorder() const {
    const Sprite* s = activeSprite();
    return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

const Texture* Image::mainTexture() const {
    const Sprite* s = activeSprite();
    return s && s->texture ? s->texture.get() : nullptr;
}

// A sliced or tiled image can stretch or repeat its middle, so it asks only for its borders: with
// scale 1, a 100 pixel sprite with side borders 10 and 15 prefers 25. Other types ask for the full
// sprite width.
float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The anchors are joined first because sizeDelta is measured against the distance between
    // them; only with that at zero is it the size itself.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Vector2(s->rect.width / ppu, s->rect.height / ppu));
    SetAllDirty();
}

// Shrinks one side so the sprite keeps its proportions; Simple and Filled use it. A 200x100 sprite
// in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50, and the spare 50 is
// split by the pivot: y moves up 25 for pivot 0.5, or 0 for pivot 0.
Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = activeSprite();
    if (!preserveAspect_ || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    float spriteRatio = s->rect.width / s->rect.height;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) {
    Color32 c = VertexColor();
    const Sprite* s = activeSprite();
    if (!s) {
        GenerateSimple(mesh, GetPixelAdjustedRect(), Rect(0, 0, 1, 1), c);
        return;
    }
    switch (type_) {
        case Type::Simple: {
            UVRect uv = OuterUV(s);
            GenerateSimple(mesh, DrawingRect(), Rect(uv.min, uv.max - uv.min), c);
            break;
        }
        case Type::Sliced:
            // Without borders there is nothing to slice, so one quad covers the rectangle;
            // preserveAspect plays no part for this type.
            if (!hasBorder()) {
                UVRect uv = OuterUV(s);
                GenerateSimple(mesh, GetPixelAdjustedRect(), Rect(uv.min, uv.max - uv.min), c);
            } else {
                GenerateSliced(mesh, c);
            }
            break;
        case Type::Tiled:
            GenerateTiled(mesh, c);
            break;
        case Type::Filled:
            GenerateFilled(mesh, c);
            break;
    }
}

void Image::GenerateSimple(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const {
    mesh.AddRect(r.min(), r.max(), uv.min(), uv.max(), c);
}

void Image::GenerateSliced(UIMesh& mesh, Color32 c) const {
    const Sprite* s = activeSprite();
    UVRect outer = OuterUV(s), inner = InnerUV(s);
    Rect r = GetPixelAdjustedRect();
    // A larger multiplier makes borders thinner: 20 pixels at scale 1 and multiplier 2 become 10
    // units. The setter keeps the multiplier at 0.01 or more, so this never reaches zero.
    float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    Vector4 border =
        AdjustedBorders(Vector4(s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu), r);
    // Four cut lines per axis bound a 3x3 grid. For a rectangle from 0 to 100 with borders 20 and
    // 30 they are 0, 20, 70 and 100; each cell pairs with the cell of the same index in us and vs.
    float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
    float us[4] = {outer.min.x, inner.min.x, inner.max.x, outer.max.x};
    float vs[4] = {outer.min.y, inner.min.y, inner.max.y, outer.max.y};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // A side without a border has a column or row of zero size, which needs no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddRect(Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), Vector2(us[x], vs[y]),
                         Vector2(us[x + 1], vs[y + 1]), c);
        }
}

void Image::GenerateTiled(UIMesh& mesh, Color32 c) const {
    const Sprite* s = activeSprite();
    UVRect outer = OuterUV(s), inner = InnerUV(s);
    Rect r = GetPixelAdjustedRect();
    if (r.width <= 0 || r.height <= 0) return;
    float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    Vector4 border =
        AdjustedBorders(Vector4(s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu), r);
    // A tile is the sprite's middle without its borders, at the same scale as the borders.
    float tileW = (s->rect.width - s->border.x - s->border.z) / ppu;
    float tileH = (s->rect.height - s->border.y - s->border.w) / ppu;
    // Keep the quad count bounded on huge areas: tiles grow instead.
    const float maxTiles = 16384;
    if (tileW > 0 && tileH > 0) {
        float count =
            std::ceil((r.width - border.x - border.z) / tileW) * std::ceil((r.height - border.y - border.w) / tileH);
        if (count > maxTiles) {
            // Growing both sides by the square root divides the count by about the excess: 65536
            // tiles give grow 2, leaving about 16384.
            float grow = std::sqrt(count / maxTiles);
            tileW *= grow;
            tileH *= grow;
        }
    }
    auto xs =
        TileSegments(r.xMin(), r.xMax(), border.x, border.z, tileW, outer.min.x, inner.min.x, inner.max.x, outer.max.x);
    auto ys =
        TileSegments(r.yMin(), r.yMax(), border.y, border.w, tileH, outer.min.y, inner.min.y, inner.max.y, outer.max.y);
    bool hasLeft = border.x > 0, hasRight = border.z > 0, hasBottom = border.y > 0, hasTop = border.w > 0;
    for (size_t xi = 0; xi < xs.size(); ++xi)
        for (size_t yi = 0; yi < ys.size(); ++yi) {
            // TileSegments leaves out a border of zero width, so the first and last segments are
            // borders only when the matching flag is set.
            bool centerX = !(hasLeft && xi == 0) && !(hasRight && xi + 1 == xs.size());
            bool centerY = !(hasBottom && yi == 0) && !(hasTop && yi + 1 == ys.size());
            // Without borders every tile is centre, and skipping them would leave nothing, so
            // fillCenter counts only for a sprite that has a border.
            if (!fillCenter_ && centerX && centerY && hasBorder()) continue;
            const Segment& a = xs[xi];
            const Segment& b = ys[yi];
            mesh.AddRect(Vector2(a.p0, b.p0), Vector2(a.p1, b.p1), Vector2(a.u0, b.u0), Vector2(a.u1, b.u1), c);
        }
}

void Image::GenerateFilled(UIMesh& mesh, Color32 c) const {
    if (fillAmount_ < 0.001f) return;
    const Sprite* s = activeSprite();
    UVRect uv = OuterUV(s);
    Rect r = DrawingRect();
    switch (fillMethod_) {
        // Position and texture are cut by the same share, so the sprite is revealed and not
        // squeezed. At width 200 and amount 0.25, the left origin draws 0 to 50 with the first
        // quarter of the u range, the right origin 150 to 200 with the last.
        case FillMethod::Horizontal: {
            float w = r.width * fillAmount_;
            float du = (uv.max.x - uv.min.x) * fillAmount_;
            if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right))
                mesh.AddRect(Vector2(r.xMax() - w, r.yMin()), r.max(), Vector2(uv.max.x - du, uv.min.y), uv.max, c);
            else mesh.AddRect(r.min(), Vector2(r.xMin() + w, r.yMax()), uv.min, Vector2(uv.min.x + du, uv.max.y), c);
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * fillAmount_;
            float dv = (uv.max.y - uv.min.y) * fillAmount_;
            if (fillOrigin_ == static_cast<int>(OriginVertical::Top))
                mesh.AddRect(Vector2(r.xMin(), r.yMax() - h), r.max(), Vector2(uv.min.x, uv.max.y - dv), uv.max, c);
            else mesh.AddRect(r.min(), Vector2(r.xMax(), r.yMin() + h), uv.min, Vector2(uv.max.x, uv.min.y + dv), c);
            return;
        }
        case FillMethod::Radial90: {
            // Corners follow the order of Origin90, and inward holds the diagonal from each into
            // the rectangle. The start lies 45 degrees to one side of it, along an edge. Bottom
            // left, clockwise: start 90 (up), and amount 0.5 turns -45 to end on the diagonal.
            static const Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float inward[4] = {45, -45, -135, 135};
            // The setter stores any int, and the origin survives a change of fill method, so it is
            // clamped before it indexes the tables.
            int o = std::clamp(fillOrigin_, 0, 3);
            float start = fillClockwise_ ? inward[o] + 45 : inward[o] - 45;
            AddSector(mesh, r, uv, corner[o], start, (fillClockwise_ ? -90.0f : 90.0f) * fillAmount_, c);
            return;
        }
        case FillMethod::Radial180: {
            // The sector turns about the middle of an edge. Bottom, clockwise: start is 90 + 90 =
            // 180, pointing left along the edge, and amount 0.5 ends straight up.
            static const Vector2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[4] = {90, 0, -90, 180};
            int o = std::clamp(fillOrigin_, 0, 3);
            float start = fillClockwise_ ? inward[o] + 90 : inward[o] - 90;
            AddSector(mesh, r, uv, edge[o], start, (fillClockwise_ ? -180.0f : 180.0f) * fillAmount_, c);
            return;
        }
        case FillMethod::Radial360: {
            // Start directions from the centre in Origin360 order: down, right, up, left. From the
            // bottom, clockwise at 0.25, the sweep runs from -90 to -180 and covers the lower left
            // quarter.
            static const float startOf[4] = {-90, 0, 90, 180};
            int o = std::clamp(fillOrigin_, 0, 3);
            // A practically full turn is just the rectangle, so one quad replaces the fan.
            if (fillAmount_ >= 0.999f) {
                mesh.AddRect(r.min(), r.max(), uv.min, uv.max, c);
                return;
            }
            AddSector(mesh, r, uv, Vector2(0.5f, 0.5f), startOf[o], (fillClockwise_ ? -360.0f : 360.0f) * fillAmount_,
                      c);
            return;
        }
    }
}

}  // namespace engine
