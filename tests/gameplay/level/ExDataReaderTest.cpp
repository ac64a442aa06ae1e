// Extra data: the text triples a level carries for each step, read into fields by name, and the
// writing side (GetExData) whose order and texts the reader relies on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/FieldCodec.h"
#include "gameplay/level/EasyPrefabExData.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/level/ParkHelpNode1.h"
#include "gameplay/level/PlaneHelpNode2.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "gameplay/level/TipNode.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Sends name, type and value triples through SetExData and GetExData and checks the fields, the
// dataList and the log lines that result. ReaderProbe holds one field per kind of value,
// registered by name, and FieldValue reads a field back by that same name, so one table of cases
// can mix types. The later tests use mission steps instead: one step fills its dataList, the list
// is compared entry by entry, and a second step reads it. The log is shared within a test, so it
// is cleared just before a call whose lines are judged.
class ReaderProbe : public EasyPrefabExData {
    PR_TYPE(ReaderProbe, EasyPrefabExData)
public:
    // The starting values are deliberately not zero or empty: a failed parse that reset the field
    // would turn 7 into 0 and be noticed.
    int count = 7;
    float speed = 1.5f;
    // One flag starts false and the other true, so that reading "TRUE" into the first and "false"
    // into the second both have to change something.
    bool open = false;
    bool closed = true;
    std::string label = "x";
    std::vector<int> ints{9};
    // Starts empty so that the type check is also tried on a list with no element to look at: a
    // float list must be refused here just as it is for ints.
    std::vector<int> emptyInts;
    std::vector<float> floats;
    std::vector<bool> flags;
    std::vector<std::string> words;
};

// Writing a field needs a context, but the probe holds only plain values and lists, so a null
// answer for object references is enough.
class NoRefs : public FieldWriteContext {
public:
    json ReferenceTo(const Object*) override { return nullptr; }
};

// Turns a field of whatever type into json, which lets the caller compare without knowing the
// type. The name must be registered, because the result of FindField is used directly.
json FieldValue(Component* c, const std::string& name) {
    NoRefs ctx;
    return c->GetType().FindField(name)->write(c, ctx);
}

}  // namespace

// The texts given here are what a triple's name is matched against. A member left out would be
// reported as an unknown field instead of being set.
PR_REGISTER(ReaderProbe) {
    type.Field("count", &ReaderProbe::count);
    type.Field("speed", &ReaderProbe::speed);
    type.Field("open", &ReaderProbe::open);
    type.Field("closed", &ReaderProbe::closed);
    type.Field("label", &ReaderProbe::label);
    type.Field("ints", &ReaderProbe::ints);
    type.Field("emptyInts", &ReaderProbe::emptyInts);
    type.Field("floats", &ReaderProbe::floats);
    type.Field("flags", &ReaderProbe::flags);
    type.Field("words", &ReaderProbe::words);
}

class ExDataReaderTest : public LevelFixture {};

TEST_F(ExDataReaderTest, EachTypeParsesOrFailsWithTheErrorLineAndKeepsTheOldValue) {
    // Set and Unchanged both demand a silent log, and the expected value tells them apart. Failed
    // demands exactly one error line and the old value.
    enum Outcome { Set, Unchanged, Failed };
    struct Case {
        EasyPrefabsStringData entry;
        json expected;  // the field afterwards
        Outcome outcome;
    };
    // Lists are taken whole or not at all: "1,,2" has an empty middle element, so the field keeps
    // {9} and does not end up as {1}. An empty text is a valid empty list but not a valid integer,
    // and 99999999999 is beyond the 32-bit maximum of 2147483647, so count stays 7.
    const Case cases[] = {
        {{"open", "System.Boolean", "TRUE"}, true, Set},
        {{"open", "System.Boolean", "true"}, true, Set},
        {{"open", "System.Boolean", "True"}, true, Set},
        {{"closed", "System.Boolean", "false"}, false, Set},
        {{"closed", "System.Boolean", "FALSE"}, false, Set},
        {{"open", "System.Boolean", "yes"}, false, Failed},
        {{"open", "System.Boolean", "1"}, false, Failed},
        {{"count", "System.Int32", "-12"}, -12, Set},
        {{"count", "System.Int32", " 3 "}, 3, Set},
        {{"count", "System.Int32", "12.5"}, 7, Failed},
        {{"count", "System.Int32", "99999999999"}, 7, Failed},
        {{"count", "System.Int32", ""}, 7, Failed},
        {{"speed", "System.Single", "2.25"}, 2.25f, Set},
        {{"speed", "System.Single", "-1E-05"}, -1e-05f, Set},
        {{"speed", "System.Single", "fast"}, 1.5f, Failed},
        {{"label", "System.String", "  two words "}, "  two words ", Set},
        {{"label", "System.String", ""}, "", Set},
        {{"ints", "List.System.Int32", "1 , 2,3 "}, json({1, 2, 3}), Set},
        {{"ints", "List.System.Int32", ""}, json::array(), Set},
        {{"ints", "List.System.Int32", "1,,2"}, json({9}), Failed},
        {{"ints", "List.System.Int32", "1, ,2"}, json({9}), Failed},
        {{"ints", "List.System.Int32", "1,2,"}, json({9}), Failed},
        {{"ints", "List.System.Int32", "1,x"}, json({9}), Failed},
        {{"floats", "List.System.Single", "0.5, 1"}, json({0.5f, 1.0f}), Set},
        {{"flags", "List.System.Boolean", "true,FALSE , True"}, json({true, false, true}), Set},
        // a value of another type than the field's own is refused, as a typed field would
        {{"count", "System.Single", "5"}, 7, Failed},
        {{"speed", "System.Int32", "5"}, 1.5f, Failed},
        {{"open", "System.Int32", "1"}, false, Failed},
        {{"label", "System.Int32", "1"}, "x", Failed},
        {{"ints", "List.System.Single", "0.5"}, json({9}), Failed},
        {{"emptyInts", "List.System.Single", "1.5"}, json::array(), Failed},
        {{"emptyInts", "List.System.Int32", "4,5"}, json({4, 5}), Set},
        // types the reader does not handle: nothing changes, nothing is logged
        {{"words", "List.System.String", "a,b"}, json::array(), Unchanged},
        {{"count", "System.Int64", "5"}, 7, Unchanged},
        {{"count", "MissionNode+JumpType", "JUMP"}, 7, Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.ToString());
        // A new probe for each case brings back the default values that the Failed and Unchanged
        // rows expect.
        auto* go = GameObject::Create("Probe Step");
        auto* probe = go->AddComponent<ReaderProbe>();
        // Cleared after the object is set up, so that the line count below covers SetExData alone.
        log.Clear();
        probe->SetExData({c.entry});
        // json keeps floating-point numbers as doubles, which is why the table uses float
        // literals: -1e-05f widened to double is not the same number as -1e-05.
        EXPECT_EQ(FieldValue(probe, c.entry.Name), c.expected);
        if (c.outcome == Failed) {
            // Has to stop the test on a mismatch, since the next line indexes the first entry.
            ASSERT_EQ(log.Lines().size(), 1u);
            LogLine line = log.Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            // The whole text is compared, double spaces included. For the "12.5" case it reads
            // "Probe Step -> Field Name count Set Value Error  -> type System.Int32 ->value
            // 12.5".
            EXPECT_EQ(line.text, "Probe Step -> Field Name " + c.entry.Name + " Set Value Error  -> type " +
                                     c.entry.type + " ->value  " + c.entry.value);
            EXPECT_EQ(line.context, "Probe Step");
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        DestroyImmediate(go);
    }
}

// Mixes good and bad entries in one call: a failing entry must neither stop the ones after it nor
// disturb the order of the log lines.
TEST_F(ExDataReaderTest, UnknownFieldIsAnInformationLineAndTheRestIsStillApplied) {
    auto* go = GameObject::Create("Gate");
    auto* probe = go->AddComponent<ReaderProbe>();
    probe->SetExData({{"Count", "System.Int32", "1"},  // names are case-sensitive
                      {"count", "System.Int32", "bad"},
                      {"speed", "System.Single", "4"},
                      {"nowhere", "System.String", "x"},
                      {"label", "System.String", "done"}});
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 4);
    EXPECT_EQ(probe->label, "done");
    auto lines = log.Lines();
    // Five entries give three lines: "Count" and "nowhere" are unknown, "bad" is not an integer,
    // and the two good entries stay silent.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Gate didn't have a field :(Count)");
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].context, "Gate");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "Gate didn't have a field :(nowhere)");
    EXPECT_EQ(lines[2].level, LogLevel::Info);
}

// Unlike a bad number or boolean, an unmatched member name is passed over without an error line,
// and the field keeps what it had.
TEST_F(ExDataReaderTest, JumpTypeTakesExactMemberNamesOnly) {
    struct Case {
        std::string value;
        MissionNode::JumpType expected;
    };
    const Case cases[] = {
        {"BACK", MissionNode::JumpType::BACK},
        {"JUMP", MissionNode::JumpType::JUMP},
        {"NEXT", MissionNode::JumpType::NEXT},
        {"back", MissionNode::JumpType::JUMP},
        {"Next", MissionNode::JumpType::JUMP},
        {" JUMP", MissionNode::JumpType::JUMP},
        {"2", MissionNode::JumpType::JUMP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* step = GameObject::Create("step")->AddComponent<MissionNode>();
        // Preset to JUMP so that a wrong match or a fallback shows: if case were ignored, "Next"
        // would give NEXT.
        step->jumpType = MissionNode::JumpType::JUMP;
        log.Clear();
        step->SetExData({{"jumpType", "MissionNode+JumpType", c.value}});
        EXPECT_EQ(step->jumpType, c.expected);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(ExDataReaderTest, GetExDataWritesBaseEntriesFirstInTheFixedOrder) {
    auto* go = GameObject::Create("Take off");
    auto* step = go->AddComponent<SetCarPositionNode>();
    step->jumpType = MissionNode::JumpType::JUMP;
    step->JumpTo = -3;
    step->isParallel = true;
    step->isLand = true;
    step->nodeName = "stale";
    // The result is left in the step's dataList, which is what the checks below read.
    step->GetExData();
    const std::vector<EasyPrefabsStringData> expected = {
        {"jumpType", "MissionNode+JumpType", "JUMP"},
        {"JumpTo", "System.Int32", "-3"},
        {"isParent", "System.Boolean", "False"},
        {"isParallel", "System.Boolean", "True"},
        {"isAutoComplete", "System.Boolean", "False"},
        {"isCompleteParent", "System.Boolean", "False"},
        {"nodeName", "System.String", "Take off"},  // refreshed from the object's name
        {"isLand", "System.Boolean", "True"},
        {"haveParkTable", "System.Boolean", "False"},
    };
    // Comparing vectors checks the order as well as the texts: seven base entries, then the two
    // that this step adds.
    EXPECT_EQ(step->dataList, expected);

    auto* tip = GameObject::Create("Read")->AddComponent<TipNode>();
    tip->delayTime = 0.25f;
    tip->GetExData();
    // Seven base entries plus delayTime make 8. The size is asserted first because back() needs a
    // list that is not empty.
    ASSERT_EQ(tip->dataList.size(), 8u);
    EXPECT_EQ(tip->dataList.back(), (EasyPrefabsStringData{"delayTime", "System.Single", "0.25"}));

    // What one step writes, another reads back unchanged.
    auto* copy = GameObject::Create("copy")->AddComponent<SetCarPositionNode>();
    log.Clear();
    copy->SetExData(step->dataList);
    EXPECT_EQ(copy->jumpType, MissionNode::JumpType::JUMP);
    EXPECT_EQ(copy->JumpTo, -3);
    EXPECT_TRUE(copy->isParallel);
    EXPECT_TRUE(copy->isLand);
    // The name comes from the list, not from the object that reads it, which is called "copy".
    EXPECT_EQ(copy->nodeName, "Take off");
    EXPECT_TRUE(log.Lines().empty());
}

// Both pick-up steps write the bystander pose after the base entries and read it back; their own
// settings stay template fields.
TEST_F(ExDataReaderTest, PatientStepsCarryTheBystanderPose) {
    struct Case {
        const char* type;
        // Names that must be registered on the type, although none of them appears among the
        // entries that GetExData writes.
        std::vector<const char*> ownFields;
    };
    const Case cases[] = {
        {"ParkHelpNode1", {"parckAre", "helpPeople", "patientpos", "isAnim"}},
        {"PlaneHelpNode2", {"parckAre", "helpPeople", "patientpos", "nowpos", "isPlayAnim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = TypeInfo::Find(c.type);
        // The type is looked up by its text name, so a missing registration shows up here as null,
        // before the pointer is used.
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->IsA(MissionNode::StaticType()));
        for (const char* field : c.ownFields) EXPECT_NE(type->FindField(field), nullptr) << field;

        // Adding a component by run-time type gives a base pointer. The cast relies on both types
        // in the table deriving from PatientPickUpNode.
        auto* step = static_cast<PatientPickUpNode*>(GameObject::Create("Street")->AddComponent(*type));
        // angle_x is left alone on purpose, so the list below also proves that an untouched value
        // is written, as "0". The fractions used are exact in binary, which allows plain equality
        // after the round trip.
        step->isMovePos = true;
        step->pos_x = 1.5f;
        step->pos_y = -2;
        step->pos_z = 30;
        step->angle_y = 90;
        step->angle_z = 359.5f;
        step->GetExData();
        const std::vector<EasyPrefabsStringData> pose = {
            {"isMovePos", "System.Boolean", "True"}, {"pos_x", "System.Single", "1.5"},
            {"pos_y", "System.Single", "-2"},        {"pos_z", "System.Single", "30"},
            {"angle_x", "System.Single", "0"},       {"angle_y", "System.Single", "90"},
            {"angle_z", "System.Single", "359.5"},
        };
        // 7 base entries and 7 pose entries make 14. This check also keeps the iterator arithmetic
        // on the next line inside the list.
        ASSERT_EQ(step->dataList.size(), 7u + pose.size());
        EXPECT_EQ(std::vector<EasyPrefabsStringData>(step->dataList.end() - pose.size(), step->dataList.end()), pose);

        auto* copy = static_cast<PatientPickUpNode*>(GameObject::Create("copy")->AddComponent(*type));
        log.Clear();
        copy->SetExData(step->dataList);
        EXPECT_TRUE(copy->isMovePos);
        EXPECT_EQ(copy->pos_x, 1.5f);
        EXPECT_EQ(copy->pos_y, -2);
        EXPECT_EQ(copy->pos_z, 30);
        EXPECT_EQ(copy->angle_y, 90);
        EXPECT_EQ(copy->angle_z, 359.5f);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// Calls the static list and enumeration helpers directly, without a step or a field in between.
TEST_F(ExDataReaderTest, ListTextsAndEnumerationHelpers) {
    EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<int>{1, -2, 3}), "1,-2,3");
    EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<float>{0.5f, 1.0f}), "0.5,1");
    EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<bool>{true, false}), "True,False");
    EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<int>{}), "");

    // StringToList takes the element parser as an argument, so the integer parser is wrapped in
    // the matching function type.
    EasyPrefabExData::ParseMethod<int> parseInt = [](const std::string& s) { return ExDataText<int>::Parse(s); };
    EXPECT_EQ(EasyPrefabExData::StringToList(" 4 ,5", parseInt), (std::vector<int>{4, 5}));
    EXPECT_EQ(EasyPrefabExData::StringToList("", parseInt), std::vector<int>{});
    // A failure is a result without a value, which differs from the empty list above: "," splits
    // into two empty elements, and neither is an integer.
    EXPECT_FALSE(EasyPrefabExData::StringToList(",", parseInt));

    auto* ex = GameObject::Create("writer")->AddComponent<ReaderProbe>();
    // Entries are appended in call order, and the element type chooses the type text: float gives
    // "List.System.Single".
    ex->RegisterListValue(std::vector<float>{0.5f, 2.0f}, "floats");
    ex->RegisterValue(std::string("a b"), "label");
    EXPECT_EQ(ex->dataList[0], (EasyPrefabsStringData{"floats", "List.System.Single", "0.5,2"}));
    EXPECT_EQ(ex->dataList[1], (EasyPrefabsStringData{"label", "System.String", "a b"}));
    EXPECT_EQ(ex->dataList[0].ToString(), "(floats,List.System.Single, 0.5,2)");

    EXPECT_EQ(EasyPrefabExData::GetEnumValue<MissionNode::JumpType>("BACK"), MissionNode::JumpType::BACK);
    log.Clear();
    // Asked directly, the helper logs an unknown name and falls back to NEXT, whereas SetExData
    // keeps the field's value and logs nothing.
    EXPECT_EQ(EasyPrefabExData::GetEnumValue<MissionNode::JumpType>("Sideways"), MissionNode::JumpType::NEXT);
    EXPECT_TRUE(log.Has("Parse Error:Requested value 'Sideways' was not found."));
}
