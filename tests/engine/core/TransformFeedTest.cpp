// The transforms' change feed: which changes put a watched transform (or the ancestor that
// moved) on it, each once, and that re-parenting, unwatching and destruction keep it true.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Keeps a small tree with one watched transform. The members are public because the functions in
// the case table reach them through a reference to this base class, which protected access would
// not allow.
class TransformFeedTest : public testsupport::EngineTest {
public:
    // Root > Mid > Leaf (watched), and Other beside Root; the feed emptied.
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root")->transform();
        mid = GameObject::Create("Mid")->transform();
        mid->SetParent(root, false);
        leaf = GameObject::Create("Leaf")->transform();
        leaf->SetParent(mid, false);
        other = GameObject::Create("Other")->transform();
        leaf->Watch();
        // Building the tree and starting the watch may themselves feed changes, so they are
        // dropped before a test begins.
        Take();
    }
    void TearDown() override {
        // One test destroys the leaf and sets it to null, and another has already ended its
        // watches, so both are checked before the last watch is taken off.
        if (leaf && leaf->watchCount() > 0) leaf->Unwatch();
        // The feed is static, so entries left on it would show up in the next test.
        Take();
        EngineTest::TearDown();
    }
    // Taking also empties the feed, so each call returns just what has changed since the one
    // before.
    std::vector<Transform*> Take() {
        std::vector<Transform*> out;
        Transform::TakeChanges(out);
        return out;
    }
    Transform* root = nullptr;
    Transform* mid = nullptr;
    Transform* leaf = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformFeedTest, ChangesAboveAWatchedTransformAreFedOnceAndOthersAreNot) {
    struct Case {
        const char* what;
        // Functions taking the fixture, so that one table can name transforms which SetUp creates
        // anew for each test.
        std::function<void(TransformFeedTest&)> change;
        std::function<std::vector<Transform*>(TransformFeedTest&)> fed;
    };
    // The entry is the transform that changed, not the watched one below it: turning the root
    // feeds the root. Three moves of the leaf still give one entry. A layer counts as a change
    // only when its value differs, and a mirrored write is left out so the system that made it
    // does not get its own move back.
    const std::vector<Case> cases = {
        {"the leaf moves", [](auto& f) { f.leaf->set_localPosition({1, 0, 0}); }, [](auto& f) { return std::vector{f.leaf}; }},
        {"an ancestor turns", [](auto& f) { f.root->Rotate({0, 30, 0}); }, [](auto& f) { return std::vector{f.root}; }},
        {"the middle scales", [](auto& f) { f.mid->set_localScale({2, 2, 2}); }, [](auto& f) { return std::vector{f.mid}; }},
        {"moved three times", [](auto& f) {
             for (int i = 0; i < 3; ++i) f.leaf->set_position({0, float(i), 0});
         }, [](auto& f) { return std::vector{f.leaf}; }},
        {"the leaf's layer", [](auto& f) { f.leaf->gameObject()->set_layer(4); }, [](auto& f) { return std::vector{f.leaf}; }},
        {"the same layer again", [](auto& f) { f.leaf->gameObject()->set_layer(f.leaf->gameObject()->layer()); },
         [](auto&) { return std::vector<Transform*>{}; }},
        {"an unrelated object", [](auto& f) { f.other->set_position({5, 0, 0}); }, [](auto&) { return std::vector<Transform*>{}; }},
        {"the mirroring system writes the leaf back", [](auto& f) {
             f.leaf->WriteMirroredPose({0, 3, 0}, Quaternion::Euler({0, 10, 0}));
         }, [](auto&) { return std::vector<Transform*>{}; }},
        {"a game move after a mirrored write", [](auto& f) {
             f.leaf->WriteMirroredPose({0, 3, 0}, Quaternion::identity());
             f.leaf->Translate({1, 0, 0});
         }, [](auto& f) { return std::vector{f.leaf}; }},
        {"a child of the leaf added", [](auto& f) {
             GameObject::Create("Kid")->transform()->SetParent(f.leaf, false);
         }, [](auto&) { return std::vector<Transform*>{}; }},
    };
    // The rows share one tree and build on each other's poses. They stay independent because each
    // Take leaves the feed empty for the next.
    for (const Case& c : cases) {
        c.change(*this);
        EXPECT_EQ(Take(), c.fed(*this)) << c.what;
    }
}

TEST_F(TransformFeedTest, AMirroredWriteMovesThePoseVersionAndTheMatricesBelow) {
    Transform* kid = GameObject::Create("Kid")->transform();
    kid->SetParent(leaf, false);
    kid->set_localPosition({0, 1, 0});
    Take();
    // Reading the matrix makes the kid keep a result. Without this the checks at the end could
    // pass even if a mirrored write failed to mark the matrices below as stale.
    EXPECT_NEAR(kid->localToWorldMatrix().MultiplyPoint(Vector3()).y, 1, 1e-5f);  // cached now
    const uint32_t version = leaf->poseVersion();
    leaf->WriteMirroredPose({2, 5, 0}, Quaternion::identity());
    EXPECT_TRUE(Take().empty());
    // Leaving the feed alone must not hide the move from code that compares versions.
    EXPECT_NE(leaf->poseVersion(), version) << "others still see the move";
    EXPECT_EQ(leaf->position(), Vector3(2, 5, 0));
    // The leaf is now at (2, 5, 0) without rotation and the kid is offset by (0, 1, 0), so the
    // kid's origin lands at (2, 6, 0).
    EXPECT_NEAR(kid->localToWorldMatrix().MultiplyPoint(Vector3()).x, 2, 1e-5f);
    EXPECT_NEAR(kid->localToWorldMatrix().MultiplyPoint(Vector3()).y, 6, 1e-5f);
}

TEST_F(TransformFeedTest, ReParentingCarriesTheWatchAndUnwatchingEndsIt) {
    // The watched leaf moves along inside the subtree, so the watch has to be taken off root's
    // side and counted under other.
    mid->SetParent(other, true);
    EXPECT_EQ(Take(), std::vector{mid}) << "the moved subtree is fed";
    root->set_position({1, 2, 3});
    EXPECT_TRUE(Take().empty()) << "the old parent no longer stands for the leaf";
    other->set_position({3, 2, 1});
    EXPECT_EQ(Take(), std::vector{other});

    // Watches are counted, so two calls to Watch need two calls to Unwatch before the feed goes
    // quiet.
    leaf->Watch();  // a second watcher
    Take();
    leaf->Unwatch();
    other->Translate({1, 0, 0});
    EXPECT_EQ(Take(), std::vector{other}) << "one watch left";
    leaf->Unwatch();
    other->Translate({1, 0, 0});
    leaf->Translate({1, 0, 0});
    EXPECT_TRUE(Take().empty());
    // Root lost its count through the re-parenting and other through the last Unwatch. A count
    // left behind on either would keep feeding changes that nobody watches.
    EXPECT_FALSE(root->watchedBelow());
    EXPECT_FALSE(other->watchedBelow());
}

TEST_F(TransformFeedTest, ADestroyedTransformLeavesTheFeedAndItsParentsCounts) {
    // Puts both the leaf and the root on the feed before the destruction, so that there is an
    // entry which has to be removed.
    leaf->set_localPosition({0, 1, 0});
    root->set_localPosition({0, 2, 0});
    // Destroys the leaf along with its parent while it is still watched, so no Unwatch ever runs
    // for it.
    DestroyImmediate(mid->gameObject());
    // The pointer now dangles, and TearDown would otherwise ask it for its watch count.
    leaf = nullptr;
    EXPECT_EQ(Take(), std::vector{root}) << "only the live transform is left";
    EXPECT_FALSE(root->watchedBelow()) << "the destroyed watch no longer counts";
    // With no watch left below it, moving the root must feed nothing.
    root->Translate({1, 0, 0});
    EXPECT_TRUE(Take().empty());
}

}  // namespace
