// Stunt chains: which events complete a stunt, which restart or break the chain, the cheer, the
// line in the stunt text list, the records the detector reads, events without a detector, and
// the slow motion of the stunt triggers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEStuntDataData.h"
#include "gameplay/world/StuntTrigger.h"
#include "tests/gameplay/world/stunts/StuntFixture.h"

using namespace engine;

// Sends stunt events to a StuntDetector and reads the outcome from the running chain in its infos,
// the lines of the StuntInfoShow list and the recorded cheer. Events arrive directly through
// AddStunts, through the static Report, which finds the current detector itself, or from trigger
// boxes that a car body enters. MakeDetector replaces the detector's stunts with the given ones,
// so only the record test sees the generated list.
class StuntChainTest : public StuntFixture {};

TEST_F(StuntChainTest, ChainsCompleteRestartAndBreakAsTheEventsCome) {
    // Each event names the object that caused it ('A' or 'B') and the seconds waited before it.
    struct Event {
        char target;
        double after;
    };
    struct Case {
        const char* what;
        // The chain length that completes the stunt, handed to the detector as needTrigger.
        int need;
        std::vector<Event> events;
        int completions;       // lines in the text list
        int cheers;
        std::vector<char> chain;  // the running chain at the end
    };
    // A gap of 0.8 s keeps a chain and one of 1.1 s breaks it. In the last case C comes 1.6 s
    // after A, yet the chain completes because each gap is only 0.8 s. A late or repeated object
    // is not lost: it becomes the first of a new chain, while a completed chain is left empty.
    const std::vector<Case> cases = {
        {"A then B within the keep time completes", 2, {{'A', 0}, {'B', 0.5}}, 1, 1, {}},
        {"A then A restarts the chain with A", 2, {{'A', 0}, {'A', 0.5}}, 0, 0, {'A'}},
        {"B after the keep time finds the chain broken", 2, {{'A', 0}, {'B', 1.1}}, 0, 0, {'B'}},
        {"one object completes without a cheer", 1, {{'A', 0}}, 1, 0, {}},
        {"the keep time counts from the last object", 3, {{'A', 0}, {'B', 0.8}, {'C', 0.8}}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run by hand to give each case a new world and detector. The calls stay paired, since the
        // framework's own TearDown closes the last SetUp.
        TearDown();
        SetUp();
        StuntDetector* d = MakeDetector({{"Ramp", "Big Jump", c.need, 150}});
        StuntInfoShow* show = MakeShow();
        std::map<char, GameObject*> objects;
        for (char n : {'A', 'B', 'C'}) objects[n] = GameObject::Create(std::string(1, n));
        Frames(1);
        // Only sounds caused by the events below may count towards the cheers.
        testsupport::SoundGroupLog::Clear();
        for (const Event& e : c.events) {
            RunFor(e.after);
            d->AddStunts("Ramp", objects[e.target], 1);
        }
        EXPECT_EQ(static_cast<int>(show->list.size()), c.completions);
        if (c.completions) {
            EXPECT_EQ(show->list.front().stuntName, "Big Jump");
            EXPECT_EQ(show->list.front().score, 150);
        }
        EXPECT_EQ(Played("Cheer"), c.cheers);
        const StuntInfo& info = d->infos.front();
        // Fatal on a mismatch, because the loop below indexes nowTriggers by the expected length.
        ASSERT_EQ(info.nowTriggers.size(), c.chain.size());
        for (size_t i = 0; i < c.chain.size(); ++i) EXPECT_EQ(info.nowTriggers[i].get(), objects[c.chain[i]]);
        EXPECT_EQ(info.nowIndex, static_cast<int>(c.chain.size()));
        EXPECT_EQ(info.isStunting, !c.chain.empty());
    }
}

TEST_F(StuntChainTest, OneEventAdvancesEveryStuntOfItsNameAndNoOther) {
    // Two stunts listen to the same event. The first needs one star and completes twice, 50 + 50 =
    // 100 in one merged line; the second needs three and stands at 2. The stars must be different
    // objects, as a repeated one would restart the chain.
    StuntDetector* d = MakeDetector({{"星星", "Star Collector", 1, 50}, {"星星", "Star Chain", 3, 200},
                                     {"Ramp", "Big Jump", 1, 150}});
    StuntInfoShow* show = MakeShow();
    GameObject* a = GameObject::Create("StarA");
    GameObject* b = GameObject::Create("StarB");
    Frames(1);
    d->AddStunts("星星", a, 1);
    d->AddStunts("星星", b, 1);
    EXPECT_EQ(d->infos[1].nowIndex, 2) << "the chain stunt counts both stars";
    EXPECT_EQ(d->infos[2].nowIndex, 0) << "the ramp stunt heard nothing";
    EXPECT_EQ(Lines(show), (std::vector<std::string>{"Star Collector+100"})) << "two lines of one name merged";
    // An event no record counts changes nothing.
    d->AddStunts("Nothing", a, 1);
    EXPECT_EQ(d->infos[1].nowIndex, 2);
    EXPECT_EQ(show->list.size(), 1u);
}

TEST_F(StuntChainTest, TheDetectorReadsEveryStuntRecordInKeyOrder) {
    // Built without MakeDetector, which would clear the list under test. The records are in place
    // as soon as the component is added, with no frame in between.
    auto* d = GameObject::Create("StuntDetector")->AddComponent<StuntDetector>();
    EXPECT_EQ(StuntDetector::single.get(), d);
    const auto records = GDEDataExtensions::GetDataList<GDEStuntDataData>();
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(d->infos.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // The names cross over: the event a stunt listens for is the record's itemName, and the
        // record's stuntName is the text shown.
        EXPECT_EQ(d->infos[i].stuntName, records[i]->itemName());
        EXPECT_EQ(d->infos[i].stuntNameEn, records[i]->stuntName());
        EXPECT_EQ(d->infos[i].needTrigger, records[i]->needTrigger());
        EXPECT_EQ(d->infos[i].score, records[i]->score());
    }
}

TEST_F(StuntChainTest, EventsWithoutADetectorAreIgnoredWithOneWarning) {
    GameObject* a = GameObject::Create("A");
    Frames(1);
    StuntDetector::Report("Ramp", a, 1);
    StuntDetector::Report("Ramp", a, 1);
    StuntDetector::SlowMotion(0.5f);
    // Two reports and one slow motion request went unheard, but the warning is written only once.
    EXPECT_EQ(log.CountContaining("No StuntDetector"), 1);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1) << "no slow motion either";
    // A detector arriving later takes the events.
    StuntDetector* d = MakeDetector({{"Ramp", "Big Jump", 2, 150}});
    StuntDetector::Report("Ramp", a, 1);
    // The two earlier reports were dropped, not queued, so the count is 1. Needing 2 keeps the
    // chain open, so that it can be read.
    EXPECT_EQ(d->infos.front().nowIndex, 1);
}

TEST_F(StuntChainTest, TwoSlowMotionTriggersRequestHalfHalfOneOne) {
    // No stunts are needed, but a detector is: without one the slow motion requests would be
    // ignored.
    MakeDetector({});
    // Starts 40 units before the first ring, clear of both trigger boxes.
    GameObject* car = MakeCarBody(Vector3(0, 0, -40));
    for (auto [name, z] : {std::pair{"Ring1", 0.0f}, std::pair{"Ring2", 40.0f}}) {
        auto* t = MakeTriggerBox(name, Vector3(0, 1, z), Vector3(6, 4, 1))->AddComponent<StuntTrigger>();
        t->stuntName = "SkyRing";
        t->slowMode = true;
    }
    Frames(2);
    // The requests are read through the scale asked for; after each the test asks for 0.3 itself,
    // so a later request shows even when it repeats the one before.
    std::vector<float> requests;
    auto frame = [&] {
        Frames(1);
        const float now = TimeManager::GetInstance()->preTimeScale;
        // Until the first request the scale rests at 1, so 1 is not a request yet. Afterwards 0.3
        // is the resting value, so both 0.5 and 1 count. One reading is taken per frame, so two
        // requests within a frame would be recorded as one.
        if (now != 0.3f && now != (requests.empty() ? 1.0f : 0.3f)) {
            requests.push_back(now);
            TimeManager::set_scale(0.3f);
        }
    };
    car->transform()->set_position(Vector3(0, 0, 0));
    for (int i = 0; i < 10 && requests.empty(); ++i) frame();
    ASSERT_EQ(requests.size(), 1u) << "the first ring asked for the slow motion";
    // The car jumps to the second ring 0.2 s after the first request, early enough for the second
    // 0.5 to come before the first return to 1. The small slack keeps float rounding from adding a
    // frame to the wait.
    const float firstAt = Time::time();
    while (Time::time() < firstAt + 0.2f - 1e-4f) frame();
    car->transform()->set_position(Vector3(0, 0, 40));
    // These 300 frames leave time for both returns to 1, and would also reveal a fifth request.
    for (int i = 0; i < 60 * 5; ++i) frame();
    EXPECT_EQ(requests, (std::vector<float>{0.5f, 0.5f, 1, 1}));
}
