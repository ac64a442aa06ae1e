/*
 * Keeps a tree of local poses and derives world poses by walking up the parents. World setters
 * convert their input into the parent's space, store it locally and call Changed, which bumps the
 * version, drops cached matrices and queues the transform for watchers. A change of parent also
 * has to keep the child or root lists, the watch counts and the matrix cache in step. Queued
 * transforms wait in one shared list until TakeChanges drains it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

PR_REGISTER(Transform) {}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself, so this also rejects self-parenting. A cycle
    // would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: cannot make an object the child of its own descendant", gameObject());
        return;
    }
    // The world pose and the scene are read while the old parent is still linked; after the switch
    // they would be computed from the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    Scene* oldScene = go->scene();
    if (parent_) std::erase(parent_->children_, this);
    else if (go->scene_) go->scene_->RemoveRoot(go);
    // The watches in this subtree count in every ancestor, so they are taken off the old chain and
    // added to the new one. With 3 watches here, each old ancestor loses 3 and each new one gains
    // 3.
    if (watchedBelow_) AddWatchedBelow(parent_, -watchedBelow_);
    parent_ = newParent;
    if (watchedBelow_) AddWatchedBelow(parent_, watchedBelow_);
    InvalidateWorldMatrix();
    World::StructureChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        // A parented object holds no scene pointer of its own; only the branch for roots sets it.
        go->scene_ = nullptr;
    } else {
        go->scene_ = oldScene;
        if (oldScene) oldScene->AddRoot(go);
    }
    if (worldPositionStays) {
        // The setters already see the new parent, so they work out the local values that give the
        // old world pose.
        set_position(worldPos);
        set_rotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. A zero parent scale
        // gives 0 instead of a division by zero.
        localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    }
    Changed();
    go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
    for (auto& c : go->components()) c->OnTransformParentChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds", gameObject());
        return nullptr;
    }
    return children_[index];
}

// Follows one name per level and takes the first child that matches, without backtracking: with
// two children named "A", "A/B" looks only inside the first. An empty path, or a trailing slash,
// looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* s = gameObject()->scene_) {
        auto& r = s->roots_;
        auto it = std::find(r.begin(), r.end(), gameObject());
        return static_cast<int>(it - r.begin());
    }
    return 0;
}

// The index counts positions after the item is taken out: moving a to 1 in [a, b, c] gives [b, a,
// c]. Out-of-range values are clamped to the ends, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        int i = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + i, item);
    };
    if (parent_) move(parent_->children_, this);
    else if (Scene* s = gameObject()->scene_) move(s->roots_, gameObject());
    Changed();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases each child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

std::string Transform::GetPath() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

// On an axis where an ancestor's scale is zero the inverse yields 0, so the requested position
// can't be reached there.
void Transform::set_position(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Changed();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    set_position(p);
    set_rotation(q);
}

void Transform::WriteMirroredPose(const Vector3& p, const Quaternion& q) {
    // Changed reads this flag and skips the change feed while it is set, so both writes must stay
    // between the two assignments.
    mirroredWrite_ = true;
    set_position(p);
    set_rotation(q);
    mirroredWrite_ = false;
}

void Transform::set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f, Vector3(0, 1, 0))); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    if (relativeTo == Space::World) set_position(position() + delta);
    else set_position(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, as
    // below, turns about the world axes.
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * r);
    else set_rotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * r);
    else set_rotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is rotated, then added back: a half turn about the y axis through
    // the origin takes (1, 0, 0) to (-1, 0, 0).
    set_position(point + r * (position() - point));
    set_rotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// Scales, rotates, then translates at each level up to the root. With scale 2, no rotation and
// position (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down, with the steps reversed at each level: (3 - 1) / 2
// gives back 1.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vector3(div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

// Like TransformPoint but without the translation, so scale applies and position does not.
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vector3(div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (!worldMatrixValid_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion makes the parent's matrix valid before this one is marked valid, which
        // keeps the rule that InvalidateWorldMatrix depends on when it stops early.
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldMatrixValid_ = true;
    }
    return worldMatrix_;
}

void Transform::InvalidateWorldMatrix() {
    if (!worldMatrixValid_) return;
    worldMatrixValid_ = false;
    for (Transform* c : children_) c->InvalidateWorldMatrix();
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Sums the versions along the parent chain, so a bump at any level shows up as a different number.
// Compare for inequality only, since the unsigned sum may wrap.
uint32_t Transform::hierarchyPoseVersion() const {
    uint32_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->poseVersion_;
    return v;
}

std::vector<Transform*>& Transform::ChangeFeed() {
    static std::vector<Transform*> feed;
    return feed;
}

void Transform::AddWatchedBelow(Transform* from, int delta) {
    for (Transform* t = from; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::Watch() {
    ++watchCount_;
    // The count has to rise before ReportChange, which ignores a transform with no watches at or
    // below it.
    AddWatchedBelow(this, 1);
    ReportChange();  // a new watcher looks at it once
}

void Transform::Unwatch() {
    // A surplus call is ignored, so the counts of the ancestors can't drift below their real
    // number of watches.
    if (watchCount_ <= 0) return;
    --watchCount_;
    AddWatchedBelow(this, -1);
}

void Transform::TakeChanges(std::vector<Transform*>& out) {
    out.clear();
    // Swapping leaves the emptied vector as the new feed. Clearing the flags then lets each
    // transform be queued again on its next change.
    out.swap(ChangeFeed());
    for (Transform* t : out) t->inFeed_ = false;
}

Transform::~Transform() {
    // The feed holds raw pointers, so a queued transform must leave it before it is destroyed.
    if (inFeed_) std::erase(ChangeFeed(), this);
}

}  // namespace engine
