// The mission tree: starting, completing and jumping, one after another and in parallel, the
// progress names, the step lines, and the end of the tree on the bus.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/level/NoUseNode.h"
#include "gameplay/level/SuccessNode.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;

namespace {

// Builds small step trees, drives them by calling MissionStart, MissionComplete and MissionJump
// directly, and checks the order of events, the object names and the log. RecordingNode adds its
// own event before handing over to MissionNode, so the shared list shows a step ahead of whatever
// that step sets off. The list is static and outlives a test, so SetUp empties it, and tests empty
// it again between phases. A tree is built first, given one frame, and only then started.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

class RecordingNode : public MissionNode {
    PR_TYPE(RecordingNode, MissionNode)
public:
    void MissionStart() override {
        // Recorded before the base call, because that call starts the children: the other way
        // round, "start c1" would come before "start P".
        Events().push_back("start " + nodeName);
        MissionNode::MissionStart();
    }
    void MissionComplete() override {
        // The base call may complete the parent and start the next step, so this event has to be
        // in the list first.
        Events().push_back("complete " + nodeName);
        MissionNode::MissionComplete();
    }
};

class MissionListener : public MonoBehaviour {
    PR_TYPE(MissionListener, MonoBehaviour)
public:
    std::vector<Component*> senders;
    // A message without a notification is stored as null, so the size of the list still counts the
    // calls.
    void MissionComplete(Notification* n) { senders.push_back(n ? n->sender.get() : nullptr); }
};

}  // namespace

PR_REGISTER(RecordingNode) {}
// An observer is added with only the text "MissionComplete", so the method has to be registered
// under that name.
PR_REGISTER(MissionListener) { type.Method("MissionComplete", &MissionListener::MissionComplete); }

class MissionNodeTest : public LevelFixture {
protected:
    void SetUp() override {
        // The base goes first: the engine has to be set up before the level object can be created.
        LevelFixture::SetUp();
        Events().clear();
        level = GameObject::Create("Level");
    }
    template <class T = RecordingNode>
    T* Step(GameObject* parent, const std::string& name) {
        // The object's name starts out different from nodeName, which lets a test see when the
        // step renames its object.
        auto* s = Child(parent, name + " object")->AddComponent<T>();
        s->nodeName = name;
        return s;
    }
    GameObject* level = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(MissionNodeTest, SequentialParentStartsOnlyItsFirstChild) {
    auto* p = Step(level, "P");
    p->isParent = true;
    auto* c1 = Step(p->gameObject(), "c1");
    auto* c2 = Step(p->gameObject(), "c2");
    Frames(1);
    p->MissionStart();
    EXPECT_EQ(Events(), (Strings{"start P", "start c1"}));
    EXPECT_FALSE(c2->isActive);
    // With its default jump, c1 starts the next sibling within this call, and no frame is needed.
    // P keeps running because neither child is marked isCompleteParent.
    c1->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"start P", "start c1", "complete c1", "start c2"}));
    EXPECT_EQ(Names(p->gameObject()), (Strings{"c1--Done", "c2--Running..."}));
    EXPECT_EQ(p->gameObject()->name(), "P--Running...");
}

TEST_F(MissionNodeTest, ParallelParentStartsEveryStepChildInChildOrder) {
    auto* p = Step(level, "P");
    p->isParent = p->isParallel = true;
    Step(p->gameObject(), "c1");
    Child(p->gameObject(), "scenery");  // no step: skipped
    Step(p->gameObject(), "c2");
    Step(p->gameObject(), "c3");
    Frames(1);
    p->MissionStart();
    EXPECT_EQ(Events(), (Strings{"start P", "start c1", "start c2", "start c3"}));
}

TEST_F(MissionNodeTest, AutoCompleteParentStartsItsChildrenFirstThenCompletesAndJumps) {
    auto* p = Step(level, "P");
    p->isParent = p->isAutoComplete = true;
    Step(p->gameObject(), "c1");
    Step(level, "N");
    Frames(1);
    // P does not wait for c1: it starts the child, completes and starts N within this one call,
    // while c1 has not completed.
    p->MissionStart();
    EXPECT_EQ(Events(), (Strings{"start P", "start c1", "complete P", "start N"}));
    EXPECT_FALSE(p->isActive);
}

TEST_F(MissionNodeTest, JumpRulesCountSiblingsUnderTheParent) {
    struct Case {
        int from;
        MissionNode::JumpType jump;
        int jumpTo;
        std::string started;  // "" for none
    };
    using J = MissionNode::JumpType;
    // Three siblings have indices 0 to 2. NEXT from 2 would be 3 and BACK from 0 would be -1, so
    // nothing starts. JUMP takes JumpTo as a zero-based index, so 2 is the last valid one.
    const Case cases[] = {
        {0, J::NEXT, 0, "s1"}, {2, J::NEXT, 0, ""},  {1, J::BACK, 0, "s0"}, {0, J::BACK, 0, ""},
        {2, J::JUMP, 0, "s0"}, {0, J::JUMP, 2, "s2"}, {0, J::JUMP, 3, ""},  // JumpTo = child count
        {0, J::JUMP, 99, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " jump " + std::to_string(static_cast<int>(c.jump)) + " to " +
                     std::to_string(c.jumpTo));
        GameObject* parent = GameObject::Create("Level");
        std::vector<RecordingNode*> s;
        for (int i = 0; i < 3; ++i) s.push_back(Step(parent, "s" + std::to_string(i)));
        Frames(1);
        s[c.from]->jumpType = c.jump;
        s[c.from]->JumpTo = c.jumpTo;
        Events().clear();
        // Calls the jump alone, so no "complete" event is expected, only the start of the target,
        // if there is one.
        s[c.from]->MissionJump();
        EXPECT_EQ(Events(), c.started.empty() ? Strings{} : Strings{"start " + c.started});
        DestroyImmediate(parent);
    }
}

TEST_F(MissionNodeTest, NegativeJumpIndexIsAnErrorNamingTheStepAndEndsTheChain) {
    auto* a = Step(level, "Gate");
    Step(level, "b");
    Frames(1);
    a->jumpType = MissionNode::JumpType::JUMP;
    a->JumpTo = -1;
    // The sibling b must stay out of the events: a bad index does not fall back to the next step.
    a->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"complete Gate"}));
    EXPECT_TRUE(log.Has("Gate: JumpTo -1 is negative; the chain ends here"));
}

TEST_F(MissionNodeTest, AParallelGroupCompletesOnceAndItsChildrenStartNoSibling) {
    auto* p = Step(level, "P");
    p->isParent = p->isParallel = true;
    auto* c1 = Step(p->gameObject(), "c1");
    auto* c2 = Step(p->gameObject(), "c2");
    auto* c3 = Step(p->gameObject(), "c3");
    // Two children may complete the parent, so the test can show that only the first of them does.
    c1->isCompleteParent = c2->isCompleteParent = true;
    // Were children of a parallel group allowed to jump, BACK would make c3 start c2 again.
    c3->jumpType = MissionNode::JumpType::BACK;
    Step(level, "N");
    Frames(1);
    p->MissionStart();
    Events().clear();
    // The parent completes and jumps before the child's own jump, which starts no sibling: they
    // all run already.
    c1->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"complete c1", "complete P", "start N"}));
    // A sibling still running completes later: the group is done, so nothing more happens.
    Events().clear();
    c2->MissionComplete();
    c3->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"complete c2", "complete c3"}));
    EXPECT_EQ(p->gameObject()->name(), "P--Done");
    // Started again (a jump back to it), the group starts its children and completes once more.
    Events().clear();
    // Starting the group makes it ready to complete again. This time c2 comes first and completes
    // P, so c1 afterwards adds only its own event.
    p->MissionStart();
    c2->MissionComplete();
    c1->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"start P", "start c1", "start c2", "start c3", "complete c2", "complete P",
                                 "start N", "complete c1"}));
}

TEST_F(MissionNodeTest, ASequentialGroupCompletesOnceAndItsChildrenStillChain) {
    auto* p = Step(level, "P");
    p->isParent = true;
    auto* c1 = Step(p->gameObject(), "c1");
    auto* c2 = Step(p->gameObject(), "c2");
    c1->isCompleteParent = c2->isCompleteParent = true;
    Step(level, "N");
    Frames(1);
    p->MissionStart();
    Events().clear();
    c1->MissionComplete();
    // The parent's completion, with its jump to N, comes before the child's own jump. In a
    // sequential group that jump still happens, so c2 starts last.
    EXPECT_EQ(Events(), (Strings{"complete c1", "complete P", "start N", "start c2"}));
    Events().clear();
    // P has already completed, so c2 does not complete it a second time, and as the last child it
    // has no sibling to start.
    c2->MissionComplete();
    EXPECT_EQ(Events(), (Strings{"complete c2"}));
}

TEST_F(MissionNodeTest, ProgressShowsInTheNameAndEachStartLogsTheStep) {
    auto* rule = MakeRule();
    auto* s = Step<MissionNode>(level, "Park here");
    EXPECT_EQ(s->gameObject()->name(), "Park here object");
    // The object takes the step's nodeName during this first frame, not when the step is added.
    Frames(1);
    EXPECT_EQ(s->gameObject()->name(), "Park here");
    s->MissionStart();
    EXPECT_EQ(s->gameObject()->name(), "Park here--Running...");
    EXPECT_TRUE(s->isActive);
    EXPECT_EQ(rule->nowNodeTarget.get(), s->transform());
    auto lines = log.Lines();
    auto it = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.text == "Mission step: Park here"; });
    // Guards the use of the iterator below, which would be past the end if the line were absent.
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(it->level, LogLevel::Info);
    // The context already carries the suffix, so the object is renamed before the line is logged.
    EXPECT_EQ(it->context, "Park here--Running...");
    s->MissionComplete();
    EXPECT_EQ(s->gameObject()->name(), "Park here--Done");
    EXPECT_FALSE(s->isActive);
    // A step can run again after it completed; each start logs again.
    s->MissionStart();
    EXPECT_EQ(log.Count("Mission step: Park here"), 2);
}

TEST_F(MissionNodeTest, NoUseNodeCompletesAtOnceAndSuccessNodePostsMissionComplete) {
    auto* rule = MakeRule();
    // On an object of its own: the rule's object already hears the message through the rule.
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<MissionListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, "MissionComplete");
    auto* pass = Step<NoUseNode>(level, "Pass");
    auto* win = Step<SuccessNode>(level, "Win");
    Frames(1);
    // Pass completes inside its own start, so this single call also runs Win up to its post.
    pass->MissionStart();
    EXPECT_EQ(pass->gameObject()->name(), "Pass--Done");
    EXPECT_EQ(win->gameObject()->name(), "Win--Running...");
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], win);
    EXPECT_FALSE(rule->nowNodeTarget);  // the success step clears the arrow's target
    EXPECT_LT(log.IndexOf("Mission step: Pass"), log.IndexOf("Mission step: Win"));
}

TEST_F(MissionNodeTest, StepsThatLoopWithoutWaitingStopWithAnError) {
    auto* a = Step<NoUseNode>(level, "a");
    auto* b = Step<NoUseNode>(level, "b");
    b->jumpType = MissionNode::JumpType::BACK;
    Frames(1);
    a->MissionStart();  // a -> b -> a -> b ... would never return
    EXPECT_EQ(log.CountContaining("again inside its own start (the steps loop without waiting)"), 1);
    // The step where the loop is cut still ends as done and is not left showing as running.
    EXPECT_EQ(a->gameObject()->name(), "a--Done");
}
