/*
 * Keeps tyre marks in a fixed ring of sections, where each slot owns four vertices of one mesh.
 * AddSkidMark takes the next serial number, writes the slot at serial modulo ring size, and
 * returns the serial for the caller to pass back as the streak's link. Find resolves that link and
 * rejects it once the slot has been reused. Vertex and colour changes stay in CPU arrays until
 * LateUpdate uploads them. Build sizes all the arrays together and must run before any section is
 * written.
 */
#include "engine/vehicle/SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace engine {

Handle<SkidMarks> SkidMarks::instance_;

PR_REGISTER(SkidMarks) {
    type.Field("maxMarks", &SkidMarks::maxMarks);
    type.Field("markWidth", &SkidMarks::markWidth);
    type.Field("groundOffset", &SkidMarks::groundOffset);
    type.Field("minDistance", &SkidMarks::minDistance);
    type.Field("markColor", &SkidMarks::markColor);
}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

SkidMarks* SkidMarks::Instance() {
    // An instance already marked for destruction is passed over, so new marks don't go to an
    // object about to vanish.
    if (auto* s = instance_.get(); s && !s->IsDestroyRequested()) return s;
    for (auto* s : FindObjectsOfType<SkidMarks>(true))
        if (!s->IsDestroyRequested()) {
            instance_ = s;
            return s;
        }
    auto* go = GameObject::Create("SkidMarks");
    auto* s = go->AddComponent<SkidMarks>();
    instance_ = s;
    return s;
}

void SkidMarks::Awake() {
    if (!instance_) instance_ = this;
    Build();
}

void SkidMarks::OnDestroy() {
    // Another instance may hold the handle by now; only our own registration is withdrawn.
    if (instance_.get() == this) instance_ = nullptr;
}

void SkidMarks::Build() {
    // The clamped value is written back, so the field matches the ring size: between 1 and 65536.
    maxMarks = std::clamp(maxMarks, 1, 1 << 16);
    sections_.assign(maxMarks, Section{});
    // The mesh is laid in world space; the object stays at the origin.
    transform()->set_position(Vector3::zero());
    transform()->set_rotation(Quaternion::identity());
    transform()->set_localScale(Vector3::one());
    vertices_.assign(static_cast<size_t>(maxMarks) * 4, Vector3::zero());
    colors_.assign(vertices_.size(), Color32(0, 0, 0, 0));
    uv_.assign(vertices_.size(), Vector2(0, 0));
    next_ = 0;

    mesh_ = std::make_shared<Mesh>();
    std::vector<uint32_t> tris;
    tris.reserve(static_cast<size_t>(maxMarks) * 6);
    for (uint32_t i = 0; i < static_cast<uint32_t>(maxMarks); ++i) {
        uint32_t v = i * 4;  // previous left, previous right, this left, this right
        // Two triangles per slot, sharing the edge between v + 1 and v + 2. The indices depend
        // only on the slot number, so later updates never touch them.
        for (uint32_t k : {v, v + 2, v + 1, v + 2, v + 3, v + 1}) tris.push_back(k);
    }
    mesh_->set_vertices(vertices_);
    mesh_->set_colors32(colors_);
    mesh_->set_uv(uv_);
    mesh_->set_triangles(std::move(tris));

    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    filter->set_sharedMesh(mesh_);
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    // A material chosen for the renderer is kept; only a missing or default one is replaced, and
    // only then does markColor tint the material.
    if (!renderer->sharedMaterial() || renderer->sharedMaterial()->path() == "Default-Material") {
        material_ = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
        material_->set_color(markColor);
        renderer->set_sharedMaterial(material_);
    }
}

const SkidMarks::Section* SkidMarks::Find(int index) const {
    if (index < 0 || sections_.empty()) return nullptr;
    const Section& s = sections_[static_cast<size_t>(index) % sections_.size()];
    // With 1024 slots, indices 5 and 1029 share slot 5. The serial tells them apart, so an
    // overwritten section yields null and the caller starts a new streak.
    return s.serial == index ? &s : nullptr;
}

int SkidMarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
    // Catches a changed maxMarks, and also a first call made before Awake, when the ring is still
    // empty.
    if (static_cast<int>(sections_.size()) != std::clamp(maxMarks, 1, 1 << 16)) Build();
    if (!Finite(pos) || !Finite(normal) || !std::isfinite(intensity)) return lastIndex;
    intensity = std::clamp(intensity, 0.f, 1.f);
    Vector3 n = normal.normalized();
    // A normalised vector has a squared length near 1, so anything under 0.5 means the normal had
    // no usable direction.
    if (n.sqrMagnitude() < 0.5f) n = Vector3::up();

    const Section* last = Find(lastIndex);
    if (last && Vector3::Distance(last->pos, pos) < minDistance) return lastIndex;

    int64_t serial = next_++;
    Section& s = sections_[static_cast<size_t>(serial % static_cast<int64_t>(sections_.size()))];
    s = Section{};
    s.serial = serial;
    s.pos = pos + n * groundOffset;
    s.normal = n;
    s.intensity = intensity;
    if (last) {
        // Perpendicular to both the travel direction and the normal, so the mark lies flat on the
        // surface; a width of 0.25 puts each edge 0.125 from the centre.
        Vector3 side = Vector3::Cross(s.pos - last->pos, n).normalized() * (markWidth * 0.5f);
        s.left = s.pos + side;
        s.right = s.pos - side;
        // The previous section of a new streak had no direction yet: give it this one's.
        Vector3 prevLeft = last->hasQuad ? last->left : last->pos + side;
        Vector3 prevRight = last->hasQuad ? last->right : last->pos - side;
        s.hasQuad = true;
        size_t v = static_cast<size_t>(serial % static_cast<int64_t>(sections_.size())) * 4;
        // Winding clockwise seen from the side the normal faces.
        bool flip = Vector3::Dot(Vector3::Cross(s.left - prevLeft, prevRight - prevLeft), n) < 0;
        vertices_[v + 0] = flip ? prevRight : prevLeft;
        vertices_[v + 1] = flip ? prevLeft : prevRight;
        vertices_[v + 2] = flip ? s.right : s.left;
        vertices_[v + 3] = flip ? s.left : s.right;
        Color32 c(static_cast<uint8_t>(std::lround(std::clamp(markColor.r, 0.f, 1.f) * 255)),
                  static_cast<uint8_t>(std::lround(std::clamp(markColor.g, 0.f, 1.f) * 255)),
                  static_cast<uint8_t>(std::lround(std::clamp(markColor.b, 0.f, 1.f) * 255)), 0);
        c.a = static_cast<uint8_t>(std::lround(std::clamp(markColor.a, 0.f, 1.f) * intensity * 255));
        Color32 prev = c;
        // The starting edge takes the previous section's intensity, so opacity blends along the
        // quad and matches where two quads meet.
        prev.a = static_cast<uint8_t>(std::lround(std::clamp(markColor.a, 0.f, 1.f) * last->intensity * 255));
        colors_[v + 0] = colors_[v + 1] = prev;
        colors_[v + 2] = colors_[v + 3] = c;
        uv_[v + 0] = Vector2(0, 0);
        uv_[v + 1] = Vector2(1, 0);
        uv_[v + 2] = Vector2(0, 1);
        uv_[v + 3] = Vector2(1, 1);
    } else {
        // The first section of a streak has no direction, hence no quad. Collapsing its four
        // vertices to one transparent point also erases whatever quad the reused slot held.
        s.left = s.right = s.pos;
        size_t v = static_cast<size_t>(serial % static_cast<int64_t>(sections_.size())) * 4;
        for (size_t k = 0; k < 4; ++k) {
            vertices_[v + k] = s.pos;
            colors_[v + k] = Color32(0, 0, 0, 0);
        }
    }
    // Several wheels may add sections in one frame; the flag lets them share a single upload.
    dirty_ = true;
    return static_cast<int>(serial);
}

void SkidMarks::Clear() {
    if (sections_.empty()) return;
    // next_ keeps counting, so an index handed out before the clear finds no section and its wheel
    // begins a new streak.
    for (auto& s : sections_) s = Section{};
    std::fill(vertices_.begin(), vertices_.end(), Vector3::zero());
    std::fill(colors_.begin(), colors_.end(), Color32(0, 0, 0, 0));
    dirty_ = true;
}

int SkidMarks::sectionCount() const {
    int n = 0;
    for (const auto& s : sections_) n += s.serial >= 0;
    return n;
}

int SkidMarks::quadCount() const {
    int n = 0;
    // Smaller than sectionCount when streak starts are held, since those have no quad.
    for (const auto& s : sections_) n += s.serial >= 0 && s.hasQuad;
    return n;
}

void SkidMarks::LateUpdate() {
    if (dirty_) RebuildMesh();
}

void SkidMarks::RebuildMesh() {
    dirty_ = false;
    if (!mesh_) return;
    mesh_->set_vertices(vertices_);
    mesh_->set_colors32(colors_);
    // Triangles are left out because Build fixed them for every slot.
    mesh_->set_uv(uv_);
}

}  // namespace engine
