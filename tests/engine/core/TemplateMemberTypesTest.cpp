// Content files with members of the wrong type, null members and files nested too deep: one
// warning line each naming the file, the place and the member; the rest of the object loads and
// the world runs on.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Has a number, a whole number, a text and a reference, so that each kind of field can be given a
// value of the wrong type.
class GateLatch : public MonoBehaviour {
    PR_TYPE(GateLatch, MonoBehaviour)
public:
    float speed = 1;
    int turns = 0;
    std::string label;
    Handle<GameObject> hinge;
    // Not registered, so content cannot set it. It rises only when the world really updates the
    // component.
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

// These names are the keys under "fields" in the content, and they appear again in the place that
// a warning gives.
PR_REGISTER(GateLatch) {
    type.Field("speed", &GateLatch::speed);
    type.Field("turns", &GateLatch::turns);
    type.Field("label", &GateLatch::label);
    type.Field("hinge", &GateLatch::hinge);
}

class TemplateMemberTypesTest : public testsupport::EngineTest {};

// Every member a node or a component entry can have, each sound (references get rows of their own).
static const char* kGate = R"({
  "name": "Gate", "tag": "Gate", "layer": 2, "active": true,
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1],
  "components": [{"type": "GateLatch", "enabled": true, "merge": false,
                  "fields": {"speed": 2, "turns": 3, "label": "front"}}],
  "children": [{"name": "Hinge", "tag": "Untagged"}]
})";

// Each row spoils one member of a sound template, builds it, and expects the exact warning along
// with everything else intact. Setting /layer to "two", for instance, must give one line about the
// layer, while the latch, the hinge and the position still load.
TEST_F(TemplateMemberTypesTest, EachWrongMemberIsOneLineAndTheRestLoads) {
    struct Case {
        const char* pointer;  // the member replaced, as a JSON pointer
        json value;
        // Empty when the value is accepted without a warning.
        const char* line;  // the one warning expected
        // False where the component list, the entry or its type is unusable. A wrong merge,
        // enabled or fields member costs that member alone and the latch still loads.
        bool latchLoads = true;
        // Concerns the child object named Hinge, not the latch's own hinge field.
        bool hingeLoads = true;
    };
    // The layer refuses 2.5 although it is a number, because it must be whole, so that message
    // reads "found number". The reference rows show two kinds of failure: a ref or id of the wrong
    // type is simply not found, while a wrong component member is named in the message.
    const Case cases[] = {
        {"/name", 5, "Props/Gate: name: expected text, found number"},
        {"/name", nullptr, "Props/Gate: name: expected text, found null"},
        {"/tag", json::array(), "Props/Gate: tag: expected text, found list"},
        {"/layer", "two", "Props/Gate: layer: expected whole number, found text"},
        {"/layer", 2.5, "Props/Gate: layer: expected whole number, found number"},
        {"/active", 1, "Props/Gate: active: expected true or false, found number"},
        {"/position", "x", "Props/Gate: position: expected 3 numbers, got \"x\""},
        {"/rotation", json::object({{"x", "a"}}), ""},  // x, y, z members that are not numbers read as 0
        {"/template", 7, "Props/Gate: template: expected text, found number"},
        {"/components", json::object(), "Props/Gate: components: expected list, found object", false},
        {"/components/0", "GateLatch", "Props/Gate: components[0]: a component entry must be a JSON object", false},
        {"/components/0/type", 5, "Props/Gate: components[0].type: expected text, found number", false},
        {"/components/0/type", nullptr, "Props/Gate: components[0].type: expected text, found null", false},
        {"/components/0/merge", "yes", "Props/Gate: components[0].merge: expected true or false, found text"},
        {"/components/0/enabled", "no", "Props/Gate: components[0].enabled: expected true or false, found text"},
        {"/components/0/fields", json::array(), "Props/Gate: components[0].fields: expected object, found list"},
        {"/components/0/fields/speed", "fast", "Props/Gate: components[0].fields.speed: expected a number, got \"fast\""},
        {"/components/0/fields/turns", 1e300, ""},  // held at the largest int
        {"/components/0/fields/label", 4, "Props/Gate: components[0].fields.label: expected a text, got 4"},
        {"/components/0/fields/hinge", json::object({{"ref", "Gate/Hinge"}}), ""},
        {"/components/0/fields/hinge", json::object({{"ref", 5}}), "Props/Gate: reference not found: {\"ref\":5}"},
        {"/components/0/fields/hinge", json::object({{"id", "x"}}), "Props/Gate: reference not found: {\"id\":\"x\"}"},
        {"/components/0/fields/hinge", json::object({{"ref", "Gate/Hinge"}, {"component", 5}}),
         "Props/Gate: reference {\"component\":5,\"ref\":\"Gate/Hinge\"}: component: expected text, found number"},
        {"/children", 5, "Props/Gate: children: expected list, found number", true, false},
        {"/children/0", 5, "Props/Gate: children[0]: an object node must be a JSON object", true, false},
        {"/children/0/name", false, "Props/Gate: children[0].name: expected text, found true or false", true, false},
        {"/children/0/tag", nullptr, "Props/Gate: children[0].tag: expected text, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        // Parsed afresh for each row, so that a row never sees the member spoiled by the one
        // before.
        json doc = json::parse(kGate);
        // Indexing by a JSON pointer adds a key that is missing, which is how /template and
        // /components/0/fields/hinge come in, as the sound template has neither.
        doc[json::json_pointer(c.pointer)] = c.value;
        log.Clear();
        // The document is turned back into text so that it takes the same path as a content file.
        // The name given here is the one that starts each warning.
        auto t = Template::Parse(doc.dump(), "Props/Gate");
        ASSERT_TRUE(t);
        GameObject* go = Instantiate(t);
        ASSERT_TRUE(go);
        // One frame lets Update run, which the updates check below relies on.
        Frames(1);
        std::vector<std::string> warnings;
        // Everything above Info is collected, so an unexpected error fails the row just as an
        // extra warning does.
        for (const auto& line : log.Lines())
            if (line.level != LogLevel::Info) warnings.push_back(line.text);
        // The whole list is compared, so the right line printed twice, or followed by another,
        // also fails.
        if (*c.line) EXPECT_EQ(warnings, std::vector<std::string>{c.line});
        else EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);

        auto* latch = go->GetComponent<GateLatch>();
        EXPECT_EQ(latch != nullptr, c.latchLoads);
        if (latch) EXPECT_GE(latch->updates, 1) << "the world runs the loaded parts";
        // The lookup is by name, so the row that replaces the child's name with false finds
        // nothing here.
        Transform* hinge = go->transform()->Find("Hinge");
        EXPECT_EQ(hinge != nullptr, c.hingeLoads);
        // The position row is left out because its own value was refused. The other rows must keep
        // the pose, including the one with a wrong rotation.
        if (std::string(c.pointer) != "/position") EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
        // 1e300 is far beyond an int. The loader holds it at the limit, since converting such a
        // value directly is undefined in C++.
        if (std::string(c.pointer) == "/components/0/fields/turns") EXPECT_EQ(latch->turns, INT_MAX);
        // JSON objects are equal only when all members match, so the row that adds a component
        // member to the same ref is not checked here.
        if (c.value == json::object({{"ref", "Gate/Hinge"}})) EXPECT_EQ(latch->hinge.get(), hinge->gameObject());
    }
}

// The object path a scene's message gives: objects[i] and the member.
TEST_F(TemplateMemberTypesTest, SceneObjectsAreNamedByTheirPlaceInTheList) {
    // Two wrong members at different depths in one scene. Each has its own line, and the place
    // grows with the depth, from objects[0] to objects[0].children[0].
    auto t = Template::Parse(R"({"scene": "Level1", "objects": [{"name": 5, "children": [{"layer": "x"}]}]})",
                             "Level/Level1");
    ASSERT_TRUE(t);
    Instantiate(t);
    EXPECT_EQ(log.Count("Level/Level1: objects[0].name: expected text, found number"), 1);
    EXPECT_EQ(log.Count("Level/Level1: objects[0].children[0].layer: expected whole number, found text"), 1);

    log.Clear();
    // A wrong objects member refuses the whole scene, unlike a wrong children member, which costs
    // an object its children and no more.
    EXPECT_FALSE(Template::Parse(R"({"scene": 3, "objects": 4})", "Level/Bad"));
    EXPECT_EQ(log.Count("Level/Bad: objects: expected list, found number"), 1);
}

TEST_F(TemplateMemberTypesTest, AFileNestedTooDeepIsRefusedWithOneLineNamingIt) {
    // 300 is a little over the limit of 256. The larger depths would put a heavy load on the stack
    // if the text were read by recursion before the check.
    for (size_t depth : {300u, 100000u, 1000000u}) {
        SCOPED_TRACE(depth);
        // The brackets are balanced and the text is valid JSON, so depth is the only reason to
        // refuse it.
        std::string deep = std::string(R"({"name": "Deep", "children": )") + std::string(depth, '[') +
                           std::string(depth, ']') + "}";
        log.Clear();
        EXPECT_FALSE(Template::Parse(deep, "Level/Deep"));
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Level/Deep: nested deeper than 256 levels; not loaded"});
    }
    // Brackets inside texts do not count, and the nesting real content has is far within it.
    std::string brackets = std::string(R"({"name": ")") + std::string(1000, '[') + "\"}";
    // A thousand brackets would be well over the limit if the ones inside quotes were counted.
    auto t = Template::Parse(brackets, "Props/Brackets");
    ASSERT_TRUE(t);
    // The full name shows that the text was loaded whole and not cut.
    EXPECT_EQ(Instantiate(t)->name(), std::string(1000, '[') + "(Clone)");
    Frames(1);
}
