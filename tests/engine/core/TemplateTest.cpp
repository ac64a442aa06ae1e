// JSON templates: building trees, fields by name (private fields, properties and enumeration
// names included), references inside a file, nested templates, broken input, and cloning through
// the field registry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Covers the plain values, a list and two kinds of reference: hinge points at an object, partner
// at a component on one.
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

// hingeSetAtAwake is not registered, so neither a template nor a clone can set it. It shows what
// Awake itself found.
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

namespace {

// Bottom follows Top and is therefore 8. The values 2 to 6 belong to no member, and the tests use
// that gap for refused numbers.
enum class Hinge { Left, Right, Top = 7, Bottom };

// Saved state behind private members and an accessor pair.
class Latch : public MonoBehaviour {
    PR_TYPE(Latch, MonoBehaviour)
public:
    Hinge side = Hinge::Left;
    int strength() const { return strength_; }
    float width() const { return width_; }
    // Counts its calls, so a test can tell a value stored through the setter from one written
    // straight into the member.
    void set_width(float w) {
        width_ = w;
        ++widthSets_;
    }
    int widthSets() const { return widthSets_; }

private:
    // There is no setter, so a value other than 1 must have come through the registered field.
    int strength_ = 1;
    float width_ = 1;
    int widthSets_ = 0;
};

// The fields of the first component of that type in a serialised object.
nlohmann::json FieldsOf(const nlohmann::json& node, const std::string& type) {
    // A node without a components list is treated as having an empty one.
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", std::string()) == type) return c.value("fields", nlohmann::json::object());
    // Null means no component of that type, while a component that lists no fields gives an empty
    // object.
    return nullptr;
}

}  // namespace

// Names count up from 0 until an entry gives its own number: Left 0, Right 1, Top 7, then Bottom
// 8. The list must stay in step with the enumeration, or names and values drift apart.
PR_ENUM_NAMES(Hinge, "Left", "Right", {7, "Top"}, "Bottom")

PR_REGISTER(Latch) {
    type.Field("strength", &Latch::strength_);
    // Loading goes through set_width and saving through width(), unlike strength, which is
    // registered as a plain member.
    type.Property("width", &Latch::width, &Latch::set_width);
    type.Field("side", &Latch::side);
}

class TemplateTest : public testsupport::EngineTest {};

// References are paths that start at the root's name in the file, as in Door/Frame/Hinge. The
// component member asks for the Door on that object and not the object itself.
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
    // The instance gets a suffix, yet paths starting with plain "Door" still resolve, as the
    // reference checks below show.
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
    // The last two digits of #FF000080 are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(d->tint.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(d->words, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(d->hinge);
    EXPECT_EQ(d->hinge->name(), "Hinge");
    // An inactive object can still be the target of a reference.
    EXPECT_FALSE(d->hinge->activeSelf());
    ASSERT_TRUE(d->partner);
    // The label "back" belongs to the Door on Other, so the reference did not settle on the outer
    // Door, whose label is "front".
    EXPECT_EQ(d->partner->label, "back");
    EXPECT_TRUE(d->hingeSetAtAwake);
}

// Each row pairs a faulty text with part of the warning it must cause. The log is cleared per row,
// so an earlier message cannot satisfy a later one.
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
        {R"({"name": "x", "children": 5})", "case: children: expected list, found number"},
        {R"({"name": "x", "template": "No/Such/Template"})", "Template not found: No/Such/Template"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto t = Template::Parse(c.text, "case");
        // Some texts yield no template at all and others show their fault only when built, so both
        // steps run before the log is checked.
        if (t) Instantiate(t);
        EXPECT_TRUE(log.HasContaining(c.warning)) << c.text;
    }
    // The objects that were built in spite of their faults are still there, and the world must be
    // able to run a frame with them.
    Frames(1);
}

TEST_F(TemplateTest, CloneCopiesRegisteredFieldsAndRemapsInnerReferences) {
    auto t = Template::Parse(kDoor, "test");
    GameObject* original = Instantiate(t);
    auto* d = original->GetComponent<Door>();
    // Changed after building, so the clone can only get 9 and 42 from the live object. The
    // template would give 2.5 and 3.
    d->speed = 9;
    d->count = 42;
    GameObject* clone = Instantiate(original);
    auto* c = clone->GetComponent<Door>();
    ASSERT_TRUE(c);
    // The suffix is added to the original's current name, which already ends in one.
    EXPECT_EQ(clone->name(), "Door(Clone)(Clone)");
    EXPECT_FLOAT_EQ(c->speed, 9);
    EXPECT_EQ(c->count, 42);
    ASSERT_TRUE(c->hinge);
    EXPECT_NE(c->hinge.get(), d->hinge.get());  // points into the clone
    // Being a different object is not enough: the hinge must lie inside the cloned tree.
    EXPECT_TRUE(c->hinge->transform()->IsChildOf(clone->transform()));
    EXPECT_EQ(clone->transform()->position(), original->transform()->position());
}

TEST_F(TemplateTest, AwakeRunsAfterTheWholeTreeExists) {
    auto t = Template::Parse(kDoor, "test");
    GameObject* go = Instantiate(t);
    // Checked straight after Instantiate with no frame run, so waking is part of building.
    EXPECT_TRUE(go->GetComponent<Door>()->awakeCalled());
    // the inactive Hinge has no components; Other's Door woke too
    EXPECT_TRUE(go->transform()->Find("Frame/Other")->gameObject()->GetComponent<Door>()->awakeCalled());
}

// Cut and mutated variants of a real template never crash the loader or the builder.
TEST_F(TemplateTest, MutatedTemplatesNeverCrash) {
    // A setting shared by all tests, so it is turned back on below once the flood of expected
    // warnings is over.
    Log::SetStderr(false);
    std::string base = kDoor;
    // A fixed seed gives the same variants on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential step. The unsigned arithmetic wraps at 32 bits, which is well defined.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // JSON punctuation, digits and letters from true, false and null, so that many changes touch
    // the structure and not just the content of a text.
    const char junk[] = "{}[]\":,0-9.etrufanl \\x";
    for (int i = 0; i < 400; ++i) {
        std::string text = base;
        if (i % 2 == 0) text = text.substr(0, next() % text.size());
        for (int m = 0; m < 4; ++m) text[next() % text.size()] = junk[next() % (sizeof(junk) - 1)];
        // A variant that still parses is built as well, so the builder meets damaged but readable
        // content.
        if (auto t = Template::Parse(text, "fuzz")) Instantiate(t);
        // Now and then a frame runs over the objects gathered so far, as none of them are
        // destroyed in the loop.
        if (i % 50 == 0) Frames(1);
    }
    Log::SetStderr(true);
    Frames(1);
    // No values are checked here. Reaching this point without a crash is the result.
    SUCCEED();
}

TEST_F(TemplateTest, PrivateFieldsAndPropertiesAreReadWrittenAndCloned) {
    auto t = Template::Parse(
        R"({"name": "Gate", "components": [{"type": "Latch", "fields": {"strength": 5, "width": 2.5}}]})", "latch");
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(t);
    auto* latch = go->GetComponent<Latch>();
    ASSERT_TRUE(latch);
    EXPECT_EQ(latch->strength(), 5);
    EXPECT_FLOAT_EQ(latch->width(), 2.5f);
    // The count starts at 0, so 1 means one call to the setter and no direct write.
    EXPECT_EQ(latch->widthSets(), 1) << "a property is stored through its setter";

    nlohmann::json fields = FieldsOf(SerializeObject(go), "Latch");
    // The fallback 0 differs from the expected 5, so a missing field fails the check.
    EXPECT_EQ(fields.value("strength", 0), 5);
    EXPECT_FLOAT_EQ(fields.value("width", 0.0f), 2.5f);

    auto* copy = Instantiate(go)->GetComponent<Latch>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->strength(), 5);
    EXPECT_FLOAT_EQ(copy->width(), 2.5f);
    // The count is not registered and is not copied. The clone starts at 0, and its own setter
    // call brings it to 1.
    EXPECT_EQ(copy->widthSets(), 1);
}

// Each row loads one value for side, checks the result and the warning, then saves the object and
// expects a name whatever form was read.
TEST_F(TemplateTest, NamedEnumerationsReadNamesOrNumbersAndWriteNames) {
    struct Case {
        // Put into the JSON as it stands, so "Right" with its quotes is a text and a bare 1 is a
        // number.
        const char* value;
        Hinge expected;       // a refused value keeps the starting one, Left
        const char* warning;  // nullptr when none
    };
    // A number inside a text is accepted, so "8" gives Bottom. Names must match in case, which is
    // why "right" is refused. The number 2 falls in the gap between Right and Top, and -1 lies
    // below the first member.
    const Case cases[] = {
        {R"("Right")", Hinge::Right, nullptr},
        {"1", Hinge::Right, nullptr},
        {"7", Hinge::Top, nullptr},
        {R"("Top")", Hinge::Top, nullptr},
        {R"("Bottom")", Hinge::Bottom, nullptr},  // counts on from the numbered member: 8
        {"8", Hinge::Bottom, nullptr},
        {R"("8")", Hinge::Bottom, nullptr},
        {"2", Hinge::Left, "enumeration value 2 is out of range"},
        {"-1", Hinge::Left, "enumeration value -1 is out of range"},
        {R"("Sideways")", Hinge::Left, "unknown enumeration member 'Sideways'"},
        {R"("right")", Hinge::Left, "unknown enumeration member 'right'"},
        {"true", Hinge::Left, "expected an enumeration number or name"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto t = Template::Parse(std::string(R"({"name": "Gate", "components": [{"type": "Latch", "fields": {"side": )") +
                                     c.value + "}}]}",
                                 "hinge");
        ASSERT_TRUE(t) << c.value;
        GameObject* go = Instantiate(t);
        auto* latch = go->GetComponent<Latch>();
        ASSERT_TRUE(latch) << c.value;
        EXPECT_EQ(latch->side, c.expected) << c.value;
        // All the warnings in the table contain the word "enumeration", so its absence shows that
        // an accepted value caused none of them.
        if (c.warning) EXPECT_TRUE(log.HasContaining(c.warning)) << c.value;
        else EXPECT_FALSE(log.HasContaining("enumeration")) << c.value;
        // A value read as 7 is saved as "Top", and a refused one is saved as "Left", the value
        // that was kept.
        EXPECT_EQ(FieldsOf(SerializeObject(go), "Latch").value("side", std::string()), EnumName(c.expected)) << c.value;
        // Takes effect in the frame after the loop, so the objects of all rows go together.
        Destroy(go);
    }
    Frames(1);

    // 5 lies in the gap between Right and Top. It can be written as a number, but the check on
    // EnumFromText below shows that the same text is not read back.
    EXPECT_EQ(EnumName(static_cast<Hinge>(5)), "5") << "a value outside the list is its number";
    EXPECT_EQ(EnumFromText<Hinge>("Bottom"), Hinge::Bottom);
    EXPECT_EQ(EnumFromText<Hinge>("5"), std::nullopt);
    EXPECT_EQ(EnumTypeName<Hinge>(), "Hinge");
}
