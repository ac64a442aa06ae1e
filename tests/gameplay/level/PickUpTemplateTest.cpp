// A pick-up step whose template lacks one of the parts the pick-up needs (its zone, the bystander
// group, the patient's spot, the bystander's animator) is an error naming the step, and the level
// treats the entry as absent: the steps around it are built and run as before.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;

namespace {

struct PickUpCase {
    const char* step;     // component type
    const char* zone;     // its zone type
    const char* without;  // the field left out of the template
};

// A whole pick-up template less the field `without`.
std::shared_ptr<Template> PickUpTemplate(const PickUpCase& c) {
    const std::string fields[][2] = {{"parckAre", std::string(R"({"ref": "Help/Zone", "component": ")") + c.zone + "\"}"},
                                     {"helpPeople", R"({"ref": "Help/People"})"},
                                     {"patientpos", R"({"ref": "Help/People/Spot"})"},
                                     {"helpanim", R"({"ref": "Help/People/Helper", "component": "Animator"})"}};
    std::string list;
    for (const auto& f : fields) {
        if (f[0] == c.without) continue;
        if (!list.empty()) list += ", ";
        list += "\"" + f[0] + "\": " + f[1];
    }
    return Template::Parse(std::string(R"({"name": "Help", "components": [{"type": "EasyPrefabNode"}, {"type": ")") +
                               c.step + R"(", "fields": {)" + list + R"(}}],
        "children": [{"name": "Zone", "components": [{"type": ")" + c.zone + R"("}]},
                     {"name": "People", "children": [{"name": "Spot"},
                        {"name": "Helper", "components": [{"type": "Animator"}]}]}]})",
                           "pick-up step");
}

std::shared_ptr<Template> Plain(const std::string& name) {
    return Template::Parse(R"({"name": ")" + name + R"(", "components": [{"type": "EasyPrefabNode"}]})", name);
}

EasyPrefabNodeData Entry(std::shared_ptr<Template> t, const std::string& name) {
    EasyPrefabNodeData e;
    e.name = name;
    e.prefab = std::move(t);
    return e;
}

}  // namespace

class PickUpTemplateTest : public LevelFixture {};

TEST_F(PickUpTemplateTest, AStepLackingAPartIsAnErrorNamingItAndTheLevelGoesOnWithoutIt) {
    const PickUpCase cases[] = {{"ParkHelpNode1", "ParkCarArea", "parckAre"},
                                {"ParkHelpNode1", "ParkCarArea", "helpPeople"},
                                {"ParkHelpNode1", "ParkCarArea", "patientpos"},
                                {"ParkHelpNode1", "ParkCarArea", "helpanim"},
                                {"PlaneHelpNode2", "ParkArea", "parckAre"},
                                {"PlaneHelpNode2", "ParkArea", "helpanim"},
                                {"ParkHelpNode1", "ParkCarArea", ""}};  // whole: kept
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " without " + c.without);
        log.Clear();
        auto* root = GameObject::Create("Level")->AddComponent<EasyPrefabNode>();
        root->nodeList = {Entry(Plain("Before"), "Before"), Entry(PickUpTemplate(c), "Help"),
                          Entry(Plain("After"), "After")};
        root->LoadAsset();
        const bool whole = std::string(c.without).empty();
        EXPECT_EQ(Names(root->gameObject()),
                  whole ? (std::vector<std::string>{"Before", "Help", "After"}) : (std::vector<std::string>{"Before", "After"}));
        if (!whole)
            EXPECT_TRUE(log.HasContaining("Level: node 1 (Help): the step Help lacks " + std::string(c.without)))
                << "the error names the entry, the step and the part";
        else
            EXPECT_FALSE(log.HasContaining("lacks"));
        DestroyImmediate(root->gameObject());
    }
}
