// Finding and killing tweens, and the safety rules: callbacks that kill, create or destroy during
// the update, owners that die, handles that outlive their tween, callbacks that throw.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Counts every call a tween makes into it after its death.
int g_callsAfterDeath = 0;

// A component whose one float is tweened, so that the tests have a real engine object to destroy
// under a running tween. Writes go through `Set`, which notes those that arrive once the dial is
// marked dead.
class Dial : public MonoBehaviour {
    PR_TYPE(Dial, MonoBehaviour)
public:
    float value = 0;
    bool dead = false;
    ~Dial() override { dead = true; }
    // The count is a global because the test reads it when the dial itself is gone.
    void Set(float v) {
        if (dead) ++g_callsAfterDeath;
        value = v;
    }
    void OnDestroy() override { dead = true; }
    // A tween of `value` that owns its callbacks through this dial.
    Tween* Turn(float end, float duration) {
        // Both lambdas hold a bare `this`, so the tween must stop when the dial dies;
        // `SetTarget(this)` is what ties the two together. Linear ease keeps the numbers simple:
        // `Turn(1, 1)` adds 0.125 a frame.
        return DOTween::To([this] { return value; }, [this](float v) { Set(v); }, end, duration)
            ->SetEase(Ease::Linear)
            ->SetTarget(this);
    }
};

}  // namespace

PR_REGISTER(Dial) {}

class TweenSafetyTest : public TweenTest {
protected:
    // The counter outlives a single test, so it goes back to zero before each one.
    void SetUp() override {
        TweenTest::SetUp();
        g_callsAfterDeath = 0;
    }
    Dial* MakeDial(const char* name = "dial") { return GameObject::Create(name)->AddComponent<Dial>(); }
};

// No frame runs here, so nothing completes and the counts change only through `Kill`. Of the five
// tweens, two target `a`, one targets `b` and two have no target and can be found only by id.
TEST_F(TweenSafetyTest, FindsAndKillsByTargetIntIdTextIdAndObjectId) {
    Dial* a = MakeDial("a");
    Dial* b = MakeDial("b");
    float f = 0;
    a->Turn(1, 1);
    a->Turn(2, 1);
    b->Turn(1, 1)->SetId(7);
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)->SetId("fade");
    // The id is the game object, not the `Dial` on it. The two are separate keys: once the tween
    // with id 7 is gone, `b` no longer counts as tweening while its game object still does.
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)->SetId(b->gameObject());
    EXPECT_TRUE(DOTween::IsTweening(a));
    EXPECT_EQ(DOTween::TweensByTarget(a).size(), 2u);
    EXPECT_EQ(DOTween::TweensById(7).size(), 1u);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 5);

    // `Kill` returns how many tweens it ended; both tweens on `a` go and three stay.
    EXPECT_EQ(DOTween::Kill(a), 2);
    EXPECT_FALSE(DOTween::IsTweening(a));
    EXPECT_TRUE(DOTween::IsTweening(b));
    // An id that no tween carries matches nothing and leaves the rest alone.
    EXPECT_EQ(DOTween::Kill(8), 0);
    EXPECT_EQ(DOTween::Kill(7), 1);
    EXPECT_FALSE(DOTween::IsTweening(b)) << "b's only tween had id 7";
    EXPECT_TRUE(DOTween::IsTweening("fade"));
    EXPECT_TRUE(DOTween::IsTweening(b->gameObject()));  // matched as an object id
    EXPECT_EQ(DOTween::Kill(b->gameObject()), 1);
    // The id was set from a literal and is looked up with a `std::string`, so text ids must
    // compare by content and not by address.
    EXPECT_EQ(DOTween::Kill(std::string("fade")), 1);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    EXPECT_EQ(DOTween::Kill(nullptr), 0);
}

TEST_F(TweenSafetyTest, IsTweeningCountsPausedTweensUnlessAskedForPlayingOnes) {
    Dial* d = MakeDial();
    Tween* t = d->Turn(1, 1);
    EXPECT_EQ(DOTween::Pause(d), 1);
    EXPECT_TRUE(DOTween::IsTweening(d));
    EXPECT_FALSE(DOTween::IsTweening(d, true));
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    EXPECT_EQ(DOTween::Play(d), 1);
    EXPECT_TRUE(DOTween::IsTweening(d, true));
    // Without this the tween would be killed as it completes, and the last check would find
    // nothing.
    t->SetAutoKill(false);
    EXPECT_EQ(DOTween::Complete(d), 1);
    EXPECT_FLOAT_EQ(d->value, 1);
    EXPECT_TRUE(DOTween::IsTweening(d)) << "completed but kept: still counts";
}

TEST_F(TweenSafetyTest, ACallbackKillingItsOwnTweenStopsItAtOnce) {
    Dial* d = MakeDial();
    int updates = 0, kills = 0, completes = 0;
    // Declared before the chain because the callback captures it by reference. It is filled by the
    // assignment below, and the callback first runs inside `Frames(5)`.
    TweenHandle h;
    h = d->Turn(1, 1)
            ->OnUpdate([&] {
                ++updates;
                h.Kill();
            })
            ->OnKill([&] { ++kills; })
            ->OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // The first update writes 0.125 before it calls `OnUpdate`, and the kill leaves that value in
    // place. A plain kill does not jump to the end, so `OnComplete` stays silent.
    EXPECT_FLOAT_EQ(d->value, 0.125f);
}

TEST_F(TweenSafetyTest, ACallbackKillingEverythingStopsTheOthersInTheSameUpdate) {
    Dial* d = MakeDial();
    int kills = 0;
    d->Turn(1, 1)->OnUpdate([] { DOTween::KillAll(); })->OnKill([&] {
        ++kills;
        DOTween::KillAll();  // again, from inside a kill
    });
    float other = 0;
    DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)->OnKill([&] { ++kills; });
    Frames(3);
    // One call for each tween: the nested `KillAll` must not announce a tween that is already
    // being killed a second time.
    EXPECT_EQ(kills, 2);
    EXPECT_FLOAT_EQ(other, 0) << "killed before its turn in the update";
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenSafetyTest, TweensCreatedInACallbackStartAtTheNextUpdate) {
    float a = 0, b = 0;
    DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.125f)->OnComplete([&] {
        DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)->SetEase(Ease::Linear);
    });
    // The first tween lasts exactly one frame, so its `OnComplete` creates the second during this
    // update. It is then the only active tween and has not moved yet.
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    // One frame of a 0.5 s tween: 0.125 / 0.5 = 0.25.
    Frames(1);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

// The target dies inside its own tween's callback. Unlike an explicit kill, losing the target runs
// neither `OnKill` nor `OnComplete`, so `after` has to stay at zero.
TEST_F(TweenSafetyTest, DestroyingTheTargetInACallbackSilencesItsTweens) {
    Dial* d = MakeDial();
    int after = 0;
    d->Turn(1, 1)->OnUpdate([d] { DestroyImmediate(d->gameObject()); })->OnComplete([&] { ++after; })->OnKill([&] {
        ++after;
    });
    d->Turn(2, 1)->OnUpdate([&] { ++after; });  // updated after the first in the same pass
    Frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(g_callsAfterDeath, 0);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenSafetyTest, ADestroyedOwnerKillsItsTweenWithoutCallbacks) {
    struct Case {
        const char* name;
        // Runs after `Turn` has set the dial as target. The id and link cases clear that target
        // first, so that only the tie under test can end the tween.
        std::function<void(Dial*, Tween*)> own;  // how the tween is owned
        std::function<void(Dial*)> destroy;
        int graceFrames;  // a deferred destroy leaves the object alive to the end of the frame
    };
    const Case cases[] = {
        {"target, destroyed at once", [](Dial*, Tween*) {}, [](Dial* d) { DestroyImmediate(d->gameObject()); }, 0},
        {"target, destroyed at the end of the frame", [](Dial*, Tween*) {},
         [](Dial* d) { Destroy(d->gameObject()); }, 1},
        {"component as id", [](Dial* d, Tween* t) { t->SetTarget(nullptr)->SetId(d); },
         [](Dial* d) { DestroyImmediate(d); }, 0},
        {"link", [](Dial* d, Tween* t) { t->SetTarget(nullptr)->SetLink(d->gameObject()); },
         [](Dial* d) { DestroyImmediate(d->gameObject()); }, 0},
    };
    for (const auto& c : cases) {
        // Each case starts with no tweens, so one that survived an earlier case cannot add to this
        // count.
        TweenSystem::Get().Reset();
        g_callsAfterDeath = 0;
        Dial* d = MakeDial();
        int calls = 0;
        // Three loops of 1 s take 24 frames. The dial dies soon after frame 2 and 30 more frames
        // follow, so a tween that survived would reach its step, complete and kill callbacks and
        // be noticed.
        Tween* t = d->Turn(1, 1)->SetLoops(3);
        c.own(d, t);
        t->OnUpdate([&] { ++calls; })->OnStepComplete([&] { ++calls; })->OnComplete([&] { ++calls; })->OnKill([&] {
            ++calls;
        });
        // The check at the end needs a handle: a raw pointer cannot tell whether the pooled tween
        // behind it has died or been reused.
        TweenHandle h = t;
        Frames(2);
        c.destroy(d);
        Frames(c.graceFrames);
        // `OnUpdate` has rightly counted up to here, including any grace frame. Only calls after
        // this point are wrong.
        const int before = calls;
        Frames(30);
        EXPECT_EQ(calls, before) << c.name;
        EXPECT_EQ(g_callsAfterDeath, 0) << c.name;
        EXPECT_FALSE(h) << c.name;
    }
}

// Inactive is not the same as destroyed: the tween goes on for four frames, 4 * 0.125 = 0.5.
TEST_F(TweenSafetyTest, DeactivatingTheTargetDoesNotStopItsTween) {
    Dial* d = MakeDial();
    d->Turn(1, 1);
    d->gameObject()->SetActive(false);
    Frames(4);
    EXPECT_FLOAT_EQ(d->value, 0.5f);
}

TEST_F(TweenSafetyTest, DeadHandlesReadNullAndReachTheInertTween) {
    float f = 0;
    TweenHandle h = DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 0.125f);
    Frames(1);  // completed and recycled
    EXPECT_FALSE(h);
    EXPECT_TRUE(h == nullptr);
    // On a dead handle the arrow gives the inert tween, so a whole chain can be called without a
    // null check. The `FAIL()` callback must never run, not even for `Kill(true)`, which asks for
    // completion.
    h->SetEase(Ease::InQuad)->SetLoops(3)->OnComplete([] { FAIL(); });
    h->Play();
    h->Restart();
    h->Kill(true);
    EXPECT_FALSE(h->IsActive());
    // The pooled tween is reused; the old handle must not see the new tween.
    TweenHandle fresh = DOTween::To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 1.0f);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(h);
    EXPECT_EQ(TweenHandle(Tween::Inert()), nullptr);
    Frames(2);
    // The first tween left `f` at 1, so the new one runs from 1 to 2. Being above 1 shows that the
    // calls through the old handle did not stop it.
    EXPECT_GT(f, 1);
}

TEST_F(TweenSafetyTest, ACallbackReplacingItselfTakesEffectAfterItReturns) {
    float f = 0;
    std::vector<std::string> events;
    Tween* t = DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 0.125f)->SetLoops(3);
    auto label = std::make_shared<std::string>("first");
    // The closure replaces itself while it is running. If the swap happened at once, its captures
    // would be destroyed before the next line reads `label` and `events`.
    t->OnStepComplete([&events, t, label] {
        t->OnStepComplete([&events] { events.push_back("second"); });
        events.push_back(*label);  // still alive: the replacement waits
    });
    Frames(3);
    // Each loop lasts one frame, so there are three steps. The replacement is first called for the
    // second step, not again for the one that installed it.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenSafetyTest, ACallbackThatThrowsIsLoggedAndItsTweenKilled) {
    float a = 0, b = 0;
    TweenHandle bad = DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)->OnUpdate([] {
        throw std::runtime_error("boom");
    });
    DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(log.HasContaining("boom"));
    // Two full frames of progress: the exception from the tween updated earlier did not cost this
    // one its turn.
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenSafetyTest, CompletingFromInsideAnUpdateCompletesOnce) {
    float f = 0;
    int completes = 0;
    TweenHandle h;
    // `Complete` runs while the tween is in the middle of its own update. When that outer update
    // resumes it must not complete the tween again.
    h = DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)
            ->OnUpdate([&] { h->Complete(); })
            ->OnComplete([&] { ++completes; });
    Frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(f, 1);
    EXPECT_FALSE(h);
}

TEST_F(TweenSafetyTest, InstallStartsAfreshWithoutCallingOldTweens) {
    int calls = 0;
    float f = 0;
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)->OnKill([&] { ++calls; })->OnUpdate([&] {
        ++calls;
    });
    DOVirtual::DelayedCall(0.125f, [&] { ++calls; });
    // Installing again drops the running tween and the pending delayed call without an `OnKill`.
    // The delayed call was due on the first of the ten frames below, so a survivor would show.
    TweenSystem::Install();
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenSafetyTest, ManyTweensComeAndGoWithoutGrowingThePool) {
    float f = 0;
    // Each tween lives for one frame, so a round of 200 is finished before the next begins and its
    // tweens can be reused.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 0.125f);
        Frames(2);
    }
    // By now the pool has served 200 tweens at once. A further round of the same size must need no
    // new allocation.
    const size_t made = TweenSystem::Get().allocatedCount();
    for (int i = 0; i < 200; ++i) DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 0.125f);
    Frames(2);
    EXPECT_EQ(TweenSystem::Get().allocatedCount(), made);
}
