// The one-instance holder: finding, making, claiming on wake, forgetting, and what a destroyed
// instance reads as.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Single.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Claims on wake and destroys a later duplicate's object, like a scene's manager.
class Keeper : public MonoBehaviour {
    PR_TYPE(Keeper, MonoBehaviour)
public:
    // The holder is one static for the whole program, so a claim outlives the test that made it
    // unless it is released or cleared.
    static inline Single<Keeper> single;
    // The result is stored because the caller of AddComponent has no other way to see which way
    // the claim went.
    void Awake() override { claimed = single.ClaimOrDestroy(this); }
    // A duplicate runs this too when its object goes, so Release is given the instance and must
    // leave the holder alone if another one is held.
    void OnDestroy() override { single.Release(this); }
    bool claimed = false;
};

// Claims only when free; a later one stays as a plain component.
class Switch : public MonoBehaviour {
    PR_TYPE(Switch, MonoBehaviour)
public:
    static inline Single<Switch> single;
    void Awake() override { single.ClaimIfFree(this); }
    void OnDestroy() override { single.Release(this); }
};

// Empties both static holders before each test, so that no test starts with an instance claimed in
// an earlier one.
class SingleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Keeper::single = nullptr;
        Switch::single = nullptr;
    }
};

}  // namespace

// Registered with no fields, since neither type has state that a template would set.
PR_REGISTER(Keeper) {}
PR_REGISTER(Switch) {}

TEST_F(SingleTest, ReadsLikeAHandleAndForgetsAnInstanceOnceDestroyed) {
    // A local holder, separate from Switch::single. The new Switch claims the static one in Awake,
    // so this one is filled by the assignment alone.
    Single<Switch> holder;
    EXPECT_FALSE(holder);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_TRUE(holder == nullptr);

    auto* s = GameObject::Create("S")->AddComponent<Switch>();
    holder = s;
    EXPECT_TRUE(holder);
    EXPECT_EQ(holder.get(), s);
    EXPECT_EQ(holder->gameObject()->name(), "S");
    EXPECT_TRUE(holder == s);

    // OnDestroy releases Switch::single and knows nothing of the local holder, so the holder has
    // to notice by itself that its instance is gone.
    DestroyImmediate(s->gameObject());
    EXPECT_FALSE(holder) << "a destroyed instance reads as none";
}

TEST_F(SingleTest, FindKeepsTheFirstActiveOneAndLooksAgainAfterItIsGone) {
    EXPECT_EQ(Switch::single.Find(), nullptr);

    GameObject* hidden = GameObject::Create("Hidden");
    // Switched off before the component is added, so Awake does not run and cannot claim. With the
    // order swapped, Find would return the held instance without any search.
    hidden->SetActive(false);
    hidden->AddComponent<Switch>();
    EXPECT_EQ(Switch::single.Find(), nullptr) << "an inactive one is not found";

    auto* first = GameObject::Create("First")->AddComponent<Switch>();
    // Awake has just claimed the new instance. Clearing the holder makes the next Find search for
    // it.
    Switch::single = nullptr;  // found, not claimed
    EXPECT_EQ(Switch::single.Find(), first);
    auto* second = GameObject::Create("Second")->AddComponent<Switch>();
    EXPECT_EQ(Switch::single.Find(), first) << "kept once found";

    // The release in OnDestroy empties the holder, so the next Find searches again. Hidden is
    // still inactive, which leaves the second one as the only match.
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(Switch::single.Find(), second);
}

TEST_F(SingleTest, FindOrCreateMakesOneNamedObjectOnlyWhenThereIsNone) {
    Switch* made = Switch::single.FindOrCreate("Switchboard");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Switchboard");
    // A second call returns the held instance. The count of one below shows that no spare object
    // was made on the way.
    EXPECT_EQ(Switch::single.FindOrCreate("Switchboard"), made);
    EXPECT_EQ(FindObjectsOfType<Switch>().size(), 1u);

    // One already in the scene is taken rather than a new object made.
    DestroyImmediate(made->gameObject());
    auto* placed = GameObject::Create("Placed")->AddComponent<Switch>();
    // Drops the claim that the placed one made in Awake, so that it can only be reached by
    // searching the scene.
    Switch::single = nullptr;
    EXPECT_EQ(Switch::single.FindOrCreate("Switchboard"), placed);
    EXPECT_EQ(FindObjectsOfType<Switch>().size(), 1u);
}

TEST_F(SingleTest, OrCreateDoesNotSearchAndPlacesTheObjectByItsLife) {
    struct Case {
        const char* what;
        SingleLife life;
        // Whether the made object is expected in the DontDestroyOnLoad scene.
        bool survivor;
    } cases[] = {{"scene", SingleLife::Scene, false}, {"across scenes", SingleLife::AcrossScenes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switch::single = nullptr;
        auto* placed = GameObject::Create("Placed")->AddComponent<Switch>();
        // The placed one claimed the holder on waking. Left there, it would be handed back by
        // OrCreate and nothing would be made.
        Switch::single = nullptr;
        Switch* made = Switch::single.OrCreate("Made", c.life);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, placed) << "OrCreate makes its own";
        // Compares two truth values, so the scene row also checks that its object is not in the
        // surviving scene.
        EXPECT_EQ(made->gameObject()->scene()->name() == "DontDestroyOnLoad", c.survivor);
        EXPECT_EQ(Switch::single.OrCreate("Made", c.life), made);
        // Both objects go at once, so the next row starts with no Switch left over, not even the
        // one that outlives scenes.
        DestroyImmediate(made->gameObject());
        DestroyImmediate(placed->gameObject());
    }
}

TEST_F(SingleTest, ClaimOrDestroyKeepsTheFirstAndDestroysTheLaterDuplicatesObject) {
    auto* first = GameObject::Create("First")->AddComponent<Keeper>();
    GameObject* later = GameObject::Create("Later");
    // Awake runs inside AddComponent and loses the claim there, but the object lasts until the
    // frame below, so its claimed flag can still be read.
    auto* duplicate = later->AddComponent<Keeper>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(duplicate->claimed);
    EXPECT_EQ(Keeper::single.get(), first);
    // A handle reads as empty once its object is destroyed, where the raw pointer would dangle.
    Handle<GameObject> laterHandle(later);
    Frames(1);
    EXPECT_FALSE(laterHandle) << "the duplicate's whole object goes";

    // Once the first is gone, the next one to wake claims.
    Destroy(first->gameObject());
    // Destroy takes effect during the frame. OnDestroy then releases the holder, which leaves it
    // free for the next one to wake.
    Frames(1);
    EXPECT_FALSE(Keeper::single);
    auto* next = GameObject::Create("Next")->AddComponent<Keeper>();
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(Keeper::single.get(), next);
}

TEST_F(SingleTest, ClaimIfFreeLeavesALaterOneAliveAndReleaseForgetsOnlyTheHolder) {
    auto* first = GameObject::Create("First")->AddComponent<Switch>();
    auto* later = GameObject::Create("Later")->AddComponent<Switch>();
    EXPECT_EQ(Switch::single.get(), first);
    Handle<Switch> laterHandle(later);
    Frames(1);
    EXPECT_TRUE(laterHandle) << "a later one is not destroyed";

    // This runs Release with an instance that is not the held one, which must change nothing.
    DestroyImmediate(later->gameObject());
    EXPECT_EQ(Switch::single.get(), first) << "releasing another one keeps the holder";
    DestroyImmediate(first->gameObject());
    EXPECT_FALSE(Switch::single);
}
