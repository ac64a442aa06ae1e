/*
 * Checks the ExtensityMethod helpers one by one: separators in number text, layer-mask membership,
 * component search by type name through a transform tree, removal of dead handles and sorting by
 * name. Each test builds its own input, so none depends on another having run. The fixture's log
 * capture is read where a helper reports bad input.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/extensions/ExtensityMethod.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using ExtensityMethodLibrary::ExtensityMethod;

namespace {
class Marker : public MonoBehaviour {
    PR_TYPE(Marker, MonoBehaviour)
};
}  // namespace
PR_REGISTER(Marker) {}

class ExtensityMethodTest : public testsupport::EngineTest {};

// Groups are counted from the right of the part before the point, so "1234567.891" changes only
// ahead of ".891". A size of 0 leaves the text alone, and a negative size works like its positive
// twin: -3 gives "1,234,567" just as 3 does.
TEST_F(ExtensityMethodTest, ToSeparatedNumber) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"1234567", 3, "1,234,567"},
        {"1234567.891", 3, "1,234,567.891"},
        {"123", 3, "123"},
        {"-123456", 3, "-,123,456"},  // the sign counts as a character
        {"1234567", 0, "1234567"},
        {"12345", -1, "1,2,3,4,5"},
        {"1234567", -3, "1,234,567"},
        {"", 3, ""},
        {".5", 3, ".5"},
        {"1234", 1, "1,2,3,4"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensityMethod::ToSeparatedNumber(c.text, c.n, ","), c.expected) << c.text;
}

TEST_F(ExtensityMethodTest, IsInLayerMaskUsesTheLayerBit) {
    auto* go = GameObject::Create("g");
    go->set_layer(31);
    // Layer 31 is the sign bit of an int, so the mask is built unsigned and then cast.
    EXPECT_TRUE(ExtensityMethod::IsInLayerMask(go, static_cast<int>(1u << 31)));
    EXPECT_FALSE(ExtensityMethod::IsInLayerMask(go, 1 << 30));
    go->set_layer(0);
    EXPECT_TRUE(ExtensityMethod::IsInLayerMask(go, 1));
    EXPECT_FALSE(ExtensityMethod::IsInLayerMask(go, 0));
    // -1 has all 32 layer bits set, so only the null object can make this false.
    EXPECT_FALSE(ExtensityMethod::IsInLayerMask(nullptr, -1));
}

TEST_F(ExtensityMethodTest, ComponentsInChildrenDepthFirstSkippingInactiveSubtrees) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a");
    auto* a1 = GameObject::Create("a1");
    auto* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    auto* mr = root->AddComponent<Marker>();
    auto* ma1 = a1->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    // a1 comes before b because a's subtree is finished first; a level-by-level walk would give
    // mr, mb, ma1.
    EXPECT_EQ(ExtensityMethod::GetComponentsInChildren(root, "Marker", false),
              (std::vector<Component*>{mr, ma1, mb}));
    a->SetActive(false);
    // a1 is still active in its own right, but its inactive parent takes it out of the result.
    EXPECT_EQ(ExtensityMethod::GetComponentsInChildren(root, "Marker", false), (std::vector<Component*>{mr, mb}));
    EXPECT_EQ(ExtensityMethod::GetComponentsInChildren(root, "Marker", true).size(), 3u);
    root->SetActive(false);
    EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(root, "Marker", false).empty());
    EXPECT_EQ(ExtensityMethod::GetComponentInChildren(root, "Marker", true), mr);
    log.Clear();
    EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(root, "", true).empty());
    EXPECT_TRUE(log.Has("is NUll"));
}

// With entries 1 and 2 dead, a loop that erased 1 and then stepped on would miss the old 2, which
// has moved into its place.
TEST_F(ExtensityMethodTest, ClearNullItemRemovesNeighbouringDestroyedEntries) {
    std::vector<Handle<GameObject>> list;
    for (int i = 0; i < 4; ++i) list.emplace_back(GameObject::Create("o" + std::to_string(i)));
    DestroyImmediate(list[1].get());
    DestroyImmediate(list[2].get());
    ExtensityMethod::ClearNullItem(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name(), "o0");
    EXPECT_EQ(list[1]->name(), "o3");
}

// Case only breaks ties: "a" precedes "A", yet both precede "b". A plain byte comparison would
// give A, C, a, b.
TEST_F(ExtensityMethodTest, SortByNameIgnoresCaseFirst) {
    std::vector<GameObject*> list{GameObject::Create("b"), GameObject::Create("A"), GameObject::Create("a"),
                                  GameObject::Create("C")};
    ExtensityMethod::SortByName(list, false);
    EXPECT_EQ(list[0]->name(), "a");
    EXPECT_EQ(list[1]->name(), "A");
    EXPECT_EQ(list[2]->name(), "b");
    EXPECT_EQ(list[3]->name(), "C");
    ExtensityMethod::SortByName(list, true);
    EXPECT_EQ(list[0]->name(), "C");
}
