// The UI's draw lists: quads batch into one command while texture and clip stay the same.
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Feeds quads into DrawList2D and checks the vertices, indices and commands that come out. A quad
// adds four vertices and six indices, and a command covers a run of indices that share one texture
// and clip. Clips form a stack whose top applies to the quads added next. These texture
// coordinates follow the same corner order as the 10 by 10 white square that Quad() adds at x.
const Vector2 kUV[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

void Quad(DrawList2D& list, const Texture* t, float x = 0) {
    const Vector2 corners[4] = {{x, 0}, {x, 10}, {x + 10, 10}, {x + 10, 0}};
    list.AddQuad(t, corners, kUV, Color32(255, 255, 255, 255));
}

}  // namespace

TEST(DrawList2DTest, QuadsOfOneTextureShareOneCommand) {
    auto tex = Texture::Solid(2, 2, Color::red());
    DrawList2D list;
    for (int i = 0; i < 3; ++i) Quad(list, tex.get(), 20.0f * i);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, tex.get());
    EXPECT_EQ(list.commands()[0].firstIndex, 0u);
    // Three quads of six indices each give 18, over 3 * 4 = 12 vertices.
    EXPECT_EQ(list.commands()[0].indexCount, 18u);
    EXPECT_FALSE(list.commands()[0].clipped);
    ASSERT_EQ(list.vertices().size(), 12u);
    // Each quad is two triangles over its own four corners.
    const std::vector<uint32_t> second(list.indices().begin() + 6, list.indices().begin() + 12);
    EXPECT_EQ(second, (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    // The second quad starts at vertex 4, so vertex 5 is its second corner, (20, 10).
    EXPECT_EQ(list.vertices()[5].position, Vector2(20, 10));
}

TEST(DrawList2DTest, TextureOrClipChangesStartNewCommands) {
    auto a = Texture::Solid(1, 1, Color::red());
    auto b = Texture::Solid(1, 1, Color::blue());
    struct Step {
        char op;  // 'a', 'b', 'n' (no texture) quads; '[' push clip, ']' pop
        // The default lets the quad and pop steps leave the clip out.
        Rect clip = Rect();
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t commands;
    };
    const Rect r1(0, 0, 100, 100), r2(50, 50, 100, 100);
    // A quad can only join the command just before it, so a, b, a gives three. Commands are opened
    // by quads and not by clip changes: pushing and popping a clip with no quad between leaves one
    // command, and an equal clip pushed again continues the old one.
    const std::vector<Case> cases = {
        {"same texture", {{'a'}, {'a'}, {'a'}}, 1},
        {"texture change", {{'a'}, {'b'}, {'a'}}, 3},
        {"untextured is its own batch", {{'a'}, {'n'}, {'n'}}, 2},
        {"clip splits", {{'a'}, {'[', r1}, {'a'}, {']'}, {'a'}}, 3},
        {"nested clip splits again", {{'[', r1}, {'a'}, {'[', r2}, {'a'}, {']'}, {'a'}, {']'}}, 3},
        {"a clip with no quads adds nothing", {{'a'}, {'[', r1}, {']'}, {'a'}}, 1},
        {"the same clip again batches", {{'[', r1}, {'a'}, {']'}, {'[', r1}, {'a'}, {']'}}, 1},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        for (const Step& s : c.steps) {
            if (s.op == '[') list.PushClip(s.clip);
            else if (s.op == ']') list.PopClip();
            else Quad(list, s.op == 'a' ? a.get() : s.op == 'b' ? b.get() : nullptr);
        }
        EXPECT_EQ(list.commands().size(), c.commands) << c.name;
        // Sums the index counts so far. Each command must start where the one before ended, and
        // the total must reach the end of the index list, so no index is left out or drawn twice.
        uint32_t next = 0;
        for (const auto& cmd : list.commands()) {
            EXPECT_EQ(cmd.firstIndex, next) << c.name;  // commands cover the indices in order
            EXPECT_GT(cmd.indexCount, 0u) << c.name;
            next += cmd.indexCount;
        }
        EXPECT_EQ(next, list.indices().size()) << c.name;
    }
}

TEST(DrawList2DTest, NestedClipsIntersectAndPopRestores) {
    DrawList2D list;
    list.PushClip(Rect(0, 0, 100, 100));
    // Cut by the outer clip: x runs from 50 to 100 and y from 0 to 20, which gives the rect (50,
    // 0, 50, 20) expected below.
    list.PushClip(Rect(50, -20, 100, 40));
    Quad(list, nullptr);
    list.PushClip(Rect(500, 500, 10, 10));  // outside the outer ones: nothing shows
    // The quad still gets a command, marked as clipped with a size of zero; a plain subtraction of
    // the edges would give a negative size.
    Quad(list, nullptr);
    list.PopClip();
    list.PopClip();
    Quad(list, nullptr);
    list.PopClip();
    list.PopClip();  // unbalanced: ignored
    Quad(list, nullptr);
    // Each of the four quads is drawn under a different clip, the last one under none, so none of
    // them can share a command.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].clip, Rect(50, 0, 50, 20));
    EXPECT_TRUE(list.commands()[1].clipped);
    EXPECT_EQ(list.commands()[1].clip.width, 0);
    EXPECT_EQ(list.commands()[1].clip.height, 0);
    EXPECT_EQ(list.commands()[2].clip, Rect(0, 0, 100, 100));
    EXPECT_FALSE(list.commands()[3].clipped);
}

TEST(DrawList2DTest, PerCornerColoursAndClear) {
    DrawList2D list;
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color32 colors[4] = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    list.PushClip(Rect(0, 0, 5, 5));
    list.AddQuad(nullptr, corners, kUV, colors);
    // Colours and texture coordinates stay with their corners: the third corner has red 3, and the
    // fourth has (1, 0).
    EXPECT_EQ(list.vertices()[2].color.r, 3);
    EXPECT_EQ(list.vertices()[3].uv, Vector2(1, 0));
    // The clip pushed above is still on the stack at this point, so Clear has to reset the stack
    // as well as the three lists.
    list.Clear();
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(list.indices().empty());
    EXPECT_TRUE(list.commands().empty());
    Quad(list, nullptr);  // the clip went with Clear
    EXPECT_FALSE(list.commands()[0].clipped);
}

TEST(DrawList2DTest, QuadsTransparentAtEveryCornerAddNothing) {
    // Overlays blend by alpha: a quad at alpha 0 everywhere changes no pixel, so it is left out;
    // any visible corner keeps the whole quad.
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // vertices is 0 or 4, and the index count follows from it: 4 / 4 * 6 = 6. An alpha of 1 at a
    // single corner is enough to keep the quad.
    struct Case {
        const char* what;
        Color32 colors[4];
        size_t vertices;
    } cases[] = {
        {"all clear", {{255, 255, 255, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 9, 0}}, 0},
        {"one corner faint", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}}, 4},
        {"opaque", {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}, 4},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        list.AddQuad(nullptr, corners, kUV, c.colors);
        EXPECT_EQ(list.vertices().size(), c.vertices) << c.what;
        EXPECT_EQ(list.indices().size(), c.vertices / 4 * 6) << c.what;
        // Adds up what the commands draw, so a skipped quad must leave no indices in a command
        // either.
        size_t drawn = 0;
        for (const DrawCommand2D& cmd : list.commands()) drawn += cmd.indexCount;
        EXPECT_EQ(drawn, c.vertices / 4 * 6) << c.what;
    }
    // A hidden quad between two of one texture does not split their command.
    DrawList2D list;
    Quad(list, nullptr);
    list.AddQuad(nullptr, corners, kUV, Color32(255, 255, 255, 0));
    Quad(list, nullptr, 20);
    ASSERT_EQ(list.commands().size(), 1u);
    // Only the two visible quads count: 2 * 6 = 12.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
}
