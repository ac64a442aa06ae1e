// Composed templates: the flat child list unfolds into the tree with poses and extra data, a
// rebuild replaces only composed children, broken lists are refused entry by entry, and the
// authoring capture writes what the rebuild reads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/GuidePointNode.h"
#include "gameplay/level/MissionNode.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;

namespace {

// Records what its fields held at Awake and at Start.
class StartProbe : public EasyPrefabExData {
    PR_TYPE(StartProbe, EasyPrefabExData)
public:
    int level = 0;
    std::string label;
    // Starting at -1 tells a hook that never ran from one that saw the default level of 0.
    int levelAtAwake = -1;
    int levelAtStart = -1;
    std::string labelAtStart;
    void Awake() override { levelAtAwake = level; }
    void Start() override {
        levelAtStart = level;
        labelAtStart = label;
    }
};

// The probe sits on the same object as the node component, where extra data from a list entry can
// reach it. Parsing from text avoids an asset file.
std::shared_ptr<Template> ProbeTemplate() {
    return Template::Parse(R"({"name": "Probe", "components": [
        {"type": "EasyPrefabNode", "fields": {"assetName": "Probe"}}, {"type": "StartProbe"}]})",
                           "probe");
}

// The pose keeps its defaults; a test that needs one sets it on the returned entry.
EasyPrefabNodeData Entry(std::shared_ptr<Template> t, int depth, std::vector<EasyPrefabsStringData> ex = {}) {
    EasyPrefabNodeData e;
    e.prefab = std::move(t);
    e.depth = depth;
    e.exData = std::move(ex);
    return e;
}

// The tolerance absorbs float rounding from rotated parents, where exact equality would fail.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

// Extra data finds fields by their registered names, so level and label are listed. The recorded
// values are left out, as only the hooks write them.
PR_REGISTER(StartProbe) {
    type.Field("level", &StartProbe::level);
    type.Field("label", &StartProbe::label);
}

class EasyPrefabNodeTest : public LevelFixture {};

// An entry hangs under the nearest earlier entry one level shallower. With depths 0, 1, 2, 1, 0
// for A to E, B goes under A, C under B, D back under A, and E beside A.
TEST_F(EasyPrefabNodeTest, DepthsZeroOneTwoOneZeroUnfoldIntoTheTreeWithLocalPoses) {
    GameObject* root = Instantiate(Resources::Load<Template>("Level/Test/Tree"));
    ASSERT_TRUE(root);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Scenery"}));  // nothing before Start
    Frames(1);
    // The ordinary child stays; the composed ones follow in list order, named after their
    // templates (steps then take their nodeName).
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Scenery", "Marker", "E"}));
    Transform* a = root->transform()->GetChild(1);
    // Cone comes from the Marker template itself, so composed children start at index 1 here.
    EXPECT_EQ(Names(a->gameObject()), (std::vector<std::string>{"Cone", "Marker", "D"}));
    Transform* b = a->GetChild(1);
    EXPECT_EQ(Names(b->gameObject()), (std::vector<std::string>{"Cone", "Marker"}));
    Transform* c = b->GetChild(1);
    Transform* d = a->GetChild(2);
    Transform* e = root->transform()->GetChild(2);
    EXPECT_EQ(c->childCount(), 1);  // only its own Cone

    // Local poses replace the templates' own (Marker's template sits at 9, 9, 9).
    ExpectNear(a->localPosition(), {1, 0, 0});
    ExpectNear(b->position(), {1, 2, 0});
    EXPECT_NEAR(b->localEulerAngles().y, 90, 1e-3);
    // B's 90 degree turn about y points its forward axis along world x, so x is 1 + 3 = 4 and y
    // stays at B's 2. If B's rotation were lost, C would land at (1, 2, 3).
    ExpectNear(c->position(), {4, 2, 0});  // 3 along B's turned forward axis
    ExpectNear(c->localScale(), {2, 2, 2});
    ExpectNear(d->position(), {5, 0, 0});
    ExpectNear(e->position(), {0, 0, 5});
    // Steps got their extra data and initialised with it.
    EXPECT_FALSE(d->Find("view")->gameObject()->activeSelf());
    EXPECT_EQ(d->gameObject()->GetComponent<GuidePointNode>()->nodeName, "D");
}

TEST_F(EasyPrefabNodeTest, RebuildReplacesOnlyComposedChildrenAtTheEndOfTheFrame) {
    GameObject* root = Instantiate(Resources::Load<Template>("Level/Test/Tree"));
    Frames(1);
    auto* node = root->GetComponent<EasyPrefabNode>();
    // The new last step is still called "NoUse" straight after this call, because it takes its
    // nodeName "E" only when the next frame runs.
    node->LoadAsset();
    // Old and new children exist together for the rest of the frame.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Scenery", "Marker", "E", "Marker", "NoUse"}));
    // Index 1 is the old Marker, waiting to be destroyed, and index 3 its replacement. Code that
    // looks up children by index or name before the frame ends can still hit the old one.
    EXPECT_TRUE(root->transform()->GetChild(1)->gameObject()->IsDestroyRequested());
    EXPECT_FALSE(root->transform()->GetChild(3)->gameObject()->IsDestroyRequested());
    Frames(1);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Scenery", "Marker", "E"}));

    // An empty list removes the composed children and builds nothing.
    node->nodeList.clear();
    node->LoadAsset();
    Frames(1);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Scenery"}));

    // Also checks a template whose list is empty from the start, where no earlier children need
    // removing.
    GameObject* empty = Instantiate(Resources::Load<Template>("Level/Test/Empty"));
    Frames(1);
    EXPECT_EQ(Names(empty), (std::vector<std::string>{"Scenery"}));
}

TEST_F(EasyPrefabNodeTest, ExtraDataArrivesAfterAwakeAndIsSeenAtStart) {
    auto* root = GameObject::Create("Level")->AddComponent<EasyPrefabNode>();
    root->nodeList = {Entry(ProbeTemplate(), 0, {{"level", "System.Int32", "4"}, {"label", "System.String", "north"}})};
    // Called directly, so the child exists before any frame has run and the state between Awake
    // and Start can be inspected.
    root->LoadAsset();
    auto* probe = root->transform()->GetChild(0)->gameObject()->GetComponent<StartProbe>();
    ASSERT_TRUE(probe);
    // 0, not the initial -1, proves that Awake ran, and ran before the text "4" was turned into
    // the level.
    EXPECT_EQ(probe->levelAtAwake, 0);
    EXPECT_EQ(probe->level, 4);
    Frames(1);
    EXPECT_EQ(probe->levelAtStart, 4);
    EXPECT_EQ(probe->labelAtStart, "north");
}

TEST_F(EasyPrefabNodeTest, TemplateWithoutExtraDataComponentGetsItsPoseOnly) {
    auto* root = GameObject::Create("Level")->AddComponent<EasyPrefabNode>();
    // Marker has no component that takes extra data. The value "bad" is no valid integer, so
    // reading it would be expected to leave a line in the log; the empty log below relies on that.
    EasyPrefabNodeData e = Entry(Resources::Load<Template>("Level/Test/Steps/Marker"), 0,
                                 {{"nodeName", "System.String", "ignored"}, {"nothing", "System.Int32", "bad"}});
    e.position = Vector3(1, 2, 3);
    e.angle = Vector3(0, 180, 0);
    e.scale = Vector3(1, 3, 1);
    root->nodeList = {e};
    // Cleared after the template is loaded, so the check at the end sees only what LoadAsset
    // writes.
    log.Clear();
    root->LoadAsset();
    Transform* t = root->transform()->GetChild(0);
    EXPECT_EQ(t->gameObject()->name(), "Marker");
    ExpectNear(t->localPosition(), {1, 2, 3});
    EXPECT_NEAR(t->localEulerAngles().y, 180, 1e-3);
    ExpectNear(t->localScale(), {1, 3, 1});
    EXPECT_TRUE(log.Lines().empty());  // its extra data is never looked at
}

TEST_F(EasyPrefabNodeTest, BrokenEntriesAreRefusedWithAnErrorNamingThemAndTheRestIsBuilt) {
    // The errors are expected, so they are kept off the console; the log capture still receives
    // them.
    Log::SetStderr(false);
    GameObject* root = Instantiate(Resources::Load<Template>("Level/Test/Broken"));
    ASSERT_TRUE(root);
    Frames(1);
    Log::SetStderr(true);
    EXPECT_EQ(root->transform()->childCount(), 2);  // Good and Last
    for (Transform* t : root->transform()->children()) EXPECT_EQ(t->childCount(), 1);  // nothing hung under them
    EXPECT_TRUE(log.Has("Template not found: Level/Test/Steps/NoSuchStep"));
    // An entry may go at most one level below the last one built. Good is at depth 0, so the limit
    // is 1 and depth 2 is refused. Entries are numbered from 0, and a refused one does not stop
    // those after it.
    EXPECT_TRUE(log.Has("Broken(Clone): node 1 (TooDeep) has nesting depth 2, at most 1 is possible here; skipped"));
    EXPECT_TRUE(log.Has("Broken(Clone): node 2 (Missing) has no template; skipped with its children"));
    // The missing entry's child is refused with it instead of landing under an older sibling.
    EXPECT_TRUE(log.Has("Broken(Clone): node 3 (UnderMissing) has nesting depth 1, at most 0 is possible here; skipped"));
    // Negative depths have their own check to pass: -1 is below the limit of 0 and would get
    // through an upper bound alone.
    EXPECT_TRUE(log.Has("Broken(Clone): node 4 (Negative) has nesting depth -1, at most 0 is possible here; skipped"));
}

// Each copy lists its own template and would build another copy inside itself without end; the
// nesting limit is what stops it.
TEST_F(EasyPrefabNodeTest, TemplateListingItselfStopsAtTheNestingLimit) {
    GameObject* root = Instantiate(Resources::Load<Template>("Level/Test/SelfListing"));
    Frames(2);
    int depth = 0;
    // Follows the first child down to an object without children, so depth counts the levels below
    // the root.
    for (Transform* t = root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, EasyPrefabNode::kMaxNesting);
    // The message comes once, from the level where building stops, not from every level on the way
    // down.
    EXPECT_EQ(log.CountContaining("composed templates nested too deeply"), 1);
}

TEST_F(EasyPrefabNodeTest, CaptureWritesTheListTheRebuildReads) {
    auto* root = GameObject::Create("Authored")->AddComponent<EasyPrefabNode>();
    root->AutoCreat = true;
    Child(root->gameObject(), "Scenery");
    // The instance is renamed after creation so that its object name differs from its template
    // path; the checks below can then tell which of the two was captured.
    auto place = [](const char* path, Transform* parent, const char* name, Vector3 pos) {
        GameObject* go = Instantiate(Resources::Load<Template>(path), parent);
        go->set_name(name);
        go->transform()->set_localPosition(pos);
        return go;
    };
    GameObject* group = place("Level/Test/Steps/Group", root->transform(), "Gates", {0, 0, 1});
    // Set to a value that can be recognised after the round trip, where the rebuilt group must
    // still have it.
    group->GetComponent<MissionNode>()->isParent = true;
    GameObject* gate = place("Level/Test/Steps/GuidePoint", group->transform(), "North gate", {1, 2, 3});
    gate->transform()->set_localEulerAngles({0, 90, 0});
    gate->transform()->set_localScale({2, 2, 2});
    GameObject* own = place("Level/Test/Steps/Marker", root->transform(), "Builds itself", {5, 0, 0});
    // A node that builds itself is listed, but the capture does not go into its children. That is
    // why "Not captured" has no entry among the four.
    own->GetComponent<EasyPrefabNode>()->CreatBySelf = true;
    place("Level/Test/Steps/Marker", own->transform(), "Not captured", {});
    place("Level/Test/Steps/Success", root->transform(), "Finish", {});

    // Does two things: fills nodeList on the live node and returns the JSON that the second half
    // of the test builds from.
    nlohmann::json captured = root->CaptureTemplate();
    const auto& list = root->nodeList;
    ASSERT_EQ(list.size(), 4u);
    // The list is written parent first: the group, the gate one level below it, then back to depth
    // 0 for the marker and the finish.
    const int depths[] = {0, 1, 0, 0};
    // True for the first captured node under its parent. Scenery stands before the group among the
    // root's children, but it is not captured and so does not count.
    const bool firsts[] = {true, true, false, false};
    const char* prefabs[] = {"Level/Test/Steps/Group", "Level/Test/Steps/GuidePoint", "Level/Test/Steps/Marker",
                             "Level/Test/Steps/Success"};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].depth, depths[i]) << i;
        EXPECT_EQ(list[i].isFirsrOfChild, firsts[i]) << i;
        // Stops the test here because the next line dereferences the template.
        ASSERT_TRUE(list[i].prefab) << i;
        EXPECT_EQ(list[i].prefab->path(), prefabs[i]);
        EXPECT_EQ(list[i].name, prefabs[i]);  // the child's assetName
    }
    EXPECT_TRUE(list[2].exData.empty());
    ASSERT_EQ(list[1].exData.size(), 7u);
    // The test only renamed the object, so the capture itself must have copied the object's name
    // into nodeName.
    EXPECT_EQ(list[1].exData[6], (EasyPrefabsStringData{"nodeName", "System.String", "North gate"}));
    // Captured nodes must leave the ordinary children, or a rebuild would create them twice: once
    // as children and once from the list.
    EXPECT_EQ(captured["children"].size(), 1u);  // only the scenery stays a child
    // Replaces assetName with the object's current name. It runs after the list checks, which
    // expect the template path there.
    own->GetComponent<EasyPrefabNode>()->FreashAssetName();
    EXPECT_EQ(own->GetComponent<EasyPrefabNode>()->assetName, "Builds itself");

    // Built again from the captured JSON.
    auto t = Template::FromJson(captured, "captured");
    GameObject* rebuilt = Instantiate(t);
    // In this frame the list unfolds and the steps take their names from their extra data.
    Frames(1);
    // The marker loses its name "Builds itself": it has no extra data to carry a nodeName, so it
    // is named after its template. Gates and Finish keep theirs.
    EXPECT_EQ(Names(rebuilt), (std::vector<std::string>{"Scenery", "Gates", "Marker", "Finish"}));
    Transform* g = rebuilt->transform()->GetChild(1);
    ASSERT_EQ(g->childCount(), 1);
    Transform* n = g->GetChild(0);
    EXPECT_EQ(n->gameObject()->name(), "North gate");
    // The pose is relative to the group, which sits at (0, 0, 1). A capture in world space would
    // give z = 4 here.
    ExpectNear(n->localPosition(), {1, 2, 3});
    EXPECT_NEAR(n->localEulerAngles().y, 90, 1e-3);
    ExpectNear(n->localScale(), {2, 2, 2});
    EXPECT_TRUE(g->gameObject()->GetComponent<MissionNode>()->isParent);
    EXPECT_EQ(rebuilt->transform()->GetChild(2)->childCount(), 1);  // its own Cone; the uncaptured child is gone
}
