// JSON templates: building trees, fields by name, references inside a file, nested templates,
// broken input, and cloning through the field registry.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Door : public MonoBehaviour {
    PR_TYPE(Door, MonoBehaviour)
public:
    float speed = 1;
    int count = 0;
    bool open = false;
    std::string label;
    Vector3 axis;
    Color tint;
    std::vector<std::string> words;
    Handle<GameObject> hinge;
    Handle<Door> partner;
    // What Awake saw: references are resolved before any Awake runs.
    bool hingeSetAtAwake = false;
    void Awake() override { hingeSetAtAwake = static_cast<bool>(hinge); }
};

}  // namespace

PR_REGISTER(Door) {
    type.Field("speed", &Door::speed);
    type.Field("count", &Door::count);
    type.Field("open", &Door::open);
    type.Field("label", &Door::label);
    type.Field("axis", &Door::axis);
    type.Field("tint", &Door::tint);
    type.Field("words", &Door::words);
    type.Field("hinge", &Door::hinge);
    type.Field("partner", &Door::partner);
}

class TemplateTest : public testsupport::EngineTest {};

static const char* kDoor = R"({
  "name": "Door", "tag": "Gate", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "Door", "fields": {
      "speed": 2.5, "count": 3, "open": true, "label": "front", "axis": [0, 1, 0], "tint": "#FF000080",
      "words": ["a", "b"], "hinge": {"ref": "Door/Frame/Hinge"},
      "partner": {"ref": "Door/Frame/Other", "component": "Door"}}}],
  "children": [{"name": "Frame", "children": [
      {"name": "Hinge", "active": false},
      {"name": "Other", "components": [{"type": "Door", "fields": {"label": "back"}}]}]}]
})";

TEST_F(TemplateTest, BuildsTheTreeWithPosesFieldsAndReferences) {
    auto t = Template::Parse(kDoor, "test");
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(t);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Door(Clone)");
    EXPECT_EQ(go->tag(), "Gate");
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3);
    auto* d = go->GetComponent<Door>();
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->speed, 2.5f);
    EXPECT_EQ(d->count, 3);
    EXPECT_TRUE(d->open);
    EXPECT_EQ(d->label, "front");
    EXPECT_EQ(d->axis, Vector3(0, 1, 0));
    EXPECT_NEAR(d->tint.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(d->words, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(d->hinge);
    EXPECT_EQ(d->hinge->name(), "Hinge");
    EXPECT_FALSE(d->hinge->activeSelf());
    ASSERT_TRUE(d->partner);
    EXPECT_EQ(d->partner->label, "back");
    EXPECT_TRUE(d->hingeSetAtAwake);
}

TEST_F(TemplateTest, BrokenInputWarnsAndCarriesOn) {
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"name": "x", "components": [{"type": "NoSuchType"}]})", "unknown component type 'NoSuchType'"},
        {R"({"name": "x", "components": [{"type": "Door", "fields": {"speed": "fast"}}]})", "expected a number"},
        {R"({"name": "x", "components": [{"type": "Door", "fields": {"nope": 1}}]})", "unknown field 'nope'"},
        {R"({"name": "x", "components": [{"type": "Door", "fields": {"hinge": {"ref": "x/Missing"}}}]})",
         "reference not found"},
        {R"({"name": "x", "children": 5})", "\"children\" must be a list"},
        {R"({"name": "x", "template": "No/Such/Template"})", "Template not found: No/Such/Template"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto t = Template::Parse(c.text, "case");
        if (t) Instantiate(t);
        EXPECT_TRUE(log.HasContaining(c.warning)) << c.text;
    }
    Frames(1);
}

TEST_F(TemplateTest, CloneCopiesRegisteredFieldsAndRemapsInnerReferences) {
    auto t = Template::Parse(kDoor, "test");
    GameObject* original = Instantiate(t);
    auto* d = original->GetComponent<Door>();
    d->speed = 9;
    d->count = 42;
    GameObject* clone = Instantiate(original);
    auto* c = clone->GetComponent<Door>();
    ASSERT_TRUE(c);
    EXPECT_EQ(clone->name(), "Door(Clone)(Clone)");
    EXPECT_FLOAT_EQ(c->speed, 9);
    EXPECT_EQ(c->count, 42);
    ASSERT_TRUE(c->hinge);
    EXPECT_NE(c->hinge.get(), d->hinge.get());  // points into the clone
    EXPECT_TRUE(c->hinge->transform()->IsChildOf(clone->transform()));
    EXPECT_EQ(clone->transform()->position(), original->transform()->position());
}

TEST_F(TemplateTest, AwakeRunsAfterTheWholeTreeExists) {
    auto t = Template::Parse(kDoor, "test");
    GameObject* go = Instantiate(t);
    EXPECT_TRUE(go->GetComponent<Door>()->awakeCalled());
    // the inactive Hinge has no components; Other's Door woke too
    EXPECT_TRUE(go->transform()->Find("Frame/Other")->gameObject()->GetComponent<Door>()->awakeCalled());
}

// Cut and mutated variants of a real template never crash the loader or the builder.
TEST_F(TemplateTest, MutatedTemplatesNeverCrash) {
    Log::SetStderr(false);
    std::string base = kDoor;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const char junk[] = "{}[]\":,0-9.etrufanl \\x";
    for (int i = 0; i < 400; ++i) {
        std::string text = base;
        if (i % 2 == 0) text = text.substr(0, next() % text.size());
        for (int m = 0; m < 4; ++m) text[next() % text.size()] = junk[next() % (sizeof(junk) - 1)];
        if (auto t = Template::Parse(text, "fuzz")) Instantiate(t);
        if (i % 50 == 0) Frames(1);
    }
    Log::SetStderr(true);
    Frames(1);
    SUCCEED();
}
