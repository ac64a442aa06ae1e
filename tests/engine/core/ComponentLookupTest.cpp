// Which component answers GetComponent<T> (base classes count, interfaces too), and the cached
// world matrix of a transform against one computed afresh after each kind of change a cache
// can miss.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Compares the engine's answers with ones worked out independently. The lookup test adds three
// component types in a known order, with this plain class as the interface, so each result shows
// both how types match and which match comes first. The matrix test builds a new hierarchy per
// case, reads the matrices to fill the caches, applies one change and then compares each transform
// with FreshWorldMatrix, which walks up the parents on every call.
class LookupMarker {
public:
    virtual ~LookupMarker() = default;
};

class LookupBase : public MonoBehaviour {
    PR_TYPE(LookupBase, MonoBehaviour)
};
// PR_TYPE names only LookupBase as the base, so LookupMarker is outside the declared chain and has
// to be found by the C++ type itself.
class LookupDerived : public LookupBase, public LookupMarker {
    PR_TYPE(LookupDerived, LookupBase)
};
class LookupOther : public MonoBehaviour {
    PR_TYPE(LookupOther, MonoBehaviour)
};

}  // namespace

PR_REGISTER(LookupBase) {}
PR_REGISTER(LookupDerived) {}
PR_REGISTER(LookupOther) {}

class ComponentLookupTest : public testsupport::EngineTest {};

TEST_F(ComponentLookupTest, BaseClassesAndInterfacesFindTheComponent) {
    GameObject* go = GameObject::Create("go");
    // The order of these three calls matters: a lookup returns the first match, and the checks
    // below count on other, derived, base.
    auto* other = go->AddComponent<LookupOther>();
    auto* derived = go->AddComponent<LookupDerived>();
    auto* base = go->AddComponent<LookupBase>();

    EXPECT_EQ(go->GetComponent<LookupDerived>(), derived);
    EXPECT_EQ(go->GetComponent<LookupBase>(), derived);  // first in order, through its base
    EXPECT_EQ(go->GetComponent<LookupOther>(), other);
    // The transform comes before other but is no MonoBehaviour, so it is passed over here and
    // found only when Component is asked for.
    EXPECT_EQ(go->GetComponent<MonoBehaviour>(), other);
    EXPECT_EQ(go->GetComponent<Behaviour>(), other);
    EXPECT_EQ(go->GetComponent<Component>(), go->transform());
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // The marker is a second base and may lie at another address inside the object, so the
    // expected pointer goes through a static_cast, which makes the same adjustment.
    EXPECT_EQ(go->GetComponent<LookupMarker>(), static_cast<LookupMarker*>(derived));

    EXPECT_EQ(go->GetComponents<LookupBase>(), (std::vector<LookupBase*>{derived, base}));
    // A match works upwards only: base is a plain LookupBase and so is not listed as a
    // LookupDerived.
    EXPECT_EQ(go->GetComponents<LookupDerived>(), (std::vector<LookupDerived*>{derived}));
    EXPECT_EQ(go->GetComponents<MonoBehaviour>().size(), 3u);
    EXPECT_EQ(go->GetComponents<LookupMarker>().size(), 1u);

    GameObject* bare = GameObject::Create("bare");
    // With no match a single lookup gives null and a list lookup gives an empty list.
    EXPECT_EQ(bare->GetComponent<LookupBase>(), nullptr);
    EXPECT_EQ(bare->GetComponent<LookupMarker>(), nullptr);
    EXPECT_TRUE(bare->GetComponents<MonoBehaviour>().empty());

    // The search over the whole world keeps the same order, and the bare object adds nothing to
    // it.
    EXPECT_EQ(FindObjectsOfType<LookupBase>(), (std::vector<LookupBase*>{derived, base}));
    EXPECT_EQ(FindObjectOfType<LookupMarker>(), static_cast<LookupMarker*>(derived));
}

namespace {

// localToWorldMatrix computed from the local poses up the chain, with no cache.
Matrix4x4 FreshWorldMatrix(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // The parent's matrix stands on the left, so a point goes through the local pose first and
    // then through each ancestor's. A transform without a parent ends the recursion.
    return t->parent() ? FreshWorldMatrix(t->parent()) * m : m;
}

::testing::AssertionResult SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    // Cached and fresh results may round differently, so elements may differ by 1e-4. The first
    // one that differs more is reported with its index and both values.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f)
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}

// grand, parent and child form a chain of three levels. The pointers don't own the objects, which
// belong to the engine's world.
struct Hierarchy {
    Transform* grand;
    Transform* parent;
    Transform* child;
    Transform* other;  // a root beside them
};

}  // namespace

TEST_F(ComponentLookupTest, CachedWorldMatrixFollowsEveryChange) {
    struct Case {
        std::string name;
        std::function<void(Hierarchy&)> change;
    };
    // The cases cover the ways a cached matrix goes stale: the transform's own pose, an ancestor's
    // pose, and the link to the parent.
    const std::vector<Case> cases = {
        {"child moved", [](Hierarchy& h) { h.child->set_localPosition(Vector3(4, 5, 6)); }},
        {"child rotated", [](Hierarchy& h) { h.child->set_localRotation(Quaternion::Euler(0, 30, 0)); }},
        {"child scaled", [](Hierarchy& h) { h.child->set_localScale(Vector3(2, 2, 2)); }},
        {"parent moved", [](Hierarchy& h) { h.parent->set_localPosition(Vector3(-3, 0, 1)); }},
        {"grandparent rotated", [](Hierarchy& h) { h.grand->Rotate(Vector3(0, 0, 45)); }},
        {"grandparent placed in the world", [](Hierarchy& h) { h.grand->set_position(Vector3(9, 9, 9)); }},
        {"child reparented keeping its pose", [](Hierarchy& h) { h.child->SetParent(h.other, true); }},
        {"child reparented keeping its local pose", [](Hierarchy& h) { h.child->SetParent(h.other, false); }},
        {"parent moved to the root", [](Hierarchy& h) { h.parent->SetParent(nullptr, false); }},
        {"new parent moved after the reparent",
         [](Hierarchy& h) {
             // The read after the reparent fills the child's cache again, so the later move has to
             // reach the child through its new link.
             h.child->SetParent(h.other, false);
             (void)h.child->localToWorldMatrix();
             h.other->set_localPosition(Vector3(0, -7, 0));
         }},
        {"old parent moved after the reparent",
         [](Hierarchy& h) {
             // Here the parent that the child has left is moved, and the child must keep following
             // other alone.
             h.child->SetParent(h.other, false);
             (void)h.child->localToWorldMatrix();
             h.parent->set_localPosition(Vector3(0, -7, 0));
         }},
        {"parent moved twice with a read between",
         [](Hierarchy& h) {
             // The read brings the child up to date after the first move, so the second one, two
             // levels up, has to make it stale again.
             h.parent->set_localPosition(Vector3(1, 0, 0));
             (void)h.child->localToWorldMatrix();
             h.grand->set_localPosition(Vector3(0, 0, 8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new objects, so none starts from the changes of the one before.
        Hierarchy h;
        h.grand = GameObject::Create("grand")->transform();
        h.grand->set_localPosition(Vector3(1, 2, 3));
        h.parent = GameObject::Create("parent")->transform();
        h.parent->SetParent(h.grand, false);
        h.parent->set_localRotation(Quaternion::Euler(10, 20, 30));
        h.child = GameObject::Create("child")->transform();
        h.child->SetParent(h.parent, false);
        h.child->set_localPosition(Vector3(0, 1, 0));
        h.other = GameObject::Create("other")->transform();
        h.other->set_localPosition(Vector3(5, 0, 0));
        // The uneven scale makes other differ from the old parent in more than position, so a
        // matrix still built on the wrong parent shows up.
        h.other->set_localScale(Vector3(1, 3, 1));
        // Fill every cache first, so the change is what must invalidate them.
        for (Transform* t : {h.grand, h.parent, h.child, h.other}) (void)t->localToWorldMatrix();

        c.change(h);
        // All four are checked, so a change that spoils a transform it shouldn't touch fails as
        // well.
        for (Transform* t : {h.grand, h.parent, h.child, h.other}) {
            SCOPED_TRACE(t->gameObject()->name());
            EXPECT_TRUE(SameMatrix(t->localToWorldMatrix(), FreshWorldMatrix(t)));
            // The inverse gets its own check, since a correct forward matrix doesn't prove that
            // the inverse was renewed too.
            EXPECT_TRUE(SameMatrix(t->worldToLocalMatrix(), FreshWorldMatrix(t).inverse()));
        }
    }
}
