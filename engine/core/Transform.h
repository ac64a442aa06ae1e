#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy (ordered children).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    PR_TYPE(Transform, Component)
public:
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void set_parent(Transform* p) { SetParent(p, true); }
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by relative path "Child/Grandchild" (inactive ones too).
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    void DetachChildren();
    // "Root/Child/This"
    std::string GetPath() const;

    const Vector3& localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p) { localPosition_ = p; Changed(); }
    const Quaternion& localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q) { localRotation_ = q; Changed(); }
    const Vector3& localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) { localScale_ = s; Changed(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The same move, made by the system that mirrors this transform when it writes its own result
    // back (the physics after a step): the pose version moves and the world matrices at and below
    // it are dropped, but the change feed is not told, since the writer already holds the pose.
    void WriteMirroredPose(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void set_forward(const Vector3& f);

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0));

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    // Kept until this transform or a parent moves, or the parent changes.
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Bumped on every change of this transform's pose; systems that mirror poses (physics,
    // rendering) compare it to notice moves made by game code.
    uint32_t poseVersion() const { return poseVersion_; }
    // True when this transform or an ancestor changed since `version` values were taken.
    uint32_t hierarchyPoseVersion() const;

    // The change feed. Systems that mirror poses (the physics) watch their transforms; a change
    // of a watched transform or of one of its ancestors puts the changed transform on the feed
    // once, standing for its whole watched subtree, so the system visits only what moved.
    void Watch();
    void Unwatch();
    int watchCount() const { return watchCount_; }          // watches on this transform
    bool watchedBelow() const { return watchedBelow_ > 0; }  // on it or on a descendant
    // Puts the transform on the feed without a pose change (its object's layer changed).
    void ReportChange() {
        if (watchedBelow_ > 0 && !inFeed_) {
            inFeed_ = true;
            ChangeFeed().push_back(this);
        }
    }
    // The transforms put on the feed since the last call, each once, in the order they changed.
    static void TakeChanges(std::vector<Transform*>& out);

    ~Transform() override;

protected:
    virtual void Changed() {
        ++poseVersion_;
        InvalidateWorldMatrix();
        if (!mirroredWrite_) ReportChange();
    }

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    uint32_t poseVersion_ = 0;
    // The cached localToWorldMatrix. A valid matrix means the parent's is valid too, so an
    // invalid transform's whole subtree is already invalid and invalidation stops there.
    mutable Matrix4x4 worldMatrix_;
    mutable bool worldMatrixValid_ = false;
    void InvalidateWorldMatrix();
    int watchCount_ = 0;
    int watchedBelow_ = 0;  // watches on this transform and its descendants
    bool inFeed_ = false;
    bool mirroredWrite_ = false;  // inside WriteMirroredPose
    static std::vector<Transform*>& ChangeFeed();
    // Adds `delta` watches to the counts of `from` and its ancestors.
    static void AddWatchedBelow(Transform* from, int delta);
};

}  // namespace engine
