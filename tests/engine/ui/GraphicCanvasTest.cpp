// A graphic's canvas is looked up once and kept: after each change that can move the answer
// (reparenting, a canvas enabled, disabled, deactivated, added or destroyed), the graphic
// answers what a fresh walk up its parents finds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Builds a two-canvas scene per case, reads the image's canvas once so that an answer is stored,
// applies one change and compares the next answer with the canvas the case names. No frame runs in
// between, so a stored answer has to be corrected by the change itself or on the next read. The
// struct holds plain pointers to objects the world owns, and the loop destroys both root objects
// before the next case.
struct Scene2D {
    Canvas* outer;    // root canvas
    Canvas* other;    // a second root canvas
    RectTransform* middle;  // under outer
    Image* image;     // under middle
};

}  // namespace

class GraphicCanvasTest : public uitest::UITest {};

TEST_F(GraphicCanvasTest, CachedCanvasFollowsTheHierarchy) {
    struct Case {
        std::string name;
        std::function<Canvas*(Scene2D&)> change;  // returns the canvas expected afterwards
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Scene2D& s) { return s.outer; }},
        {"moved under the other canvas",
         [](Scene2D& s) {
             s.image->transform()->SetParent(s.other->transform(), false);
             return s.other;
         }},
        {"its parent moved under the other canvas",
         [](Scene2D& s) {
             // The image's own parent stays the same here; the news has to reach it from further
             // up the tree.
             s.middle->SetParent(s.other->transform(), false);
             return s.other;
         }},
        {"a nearer canvas added above it",
         [](Scene2D& s) { return s.middle->gameObject()->AddComponent<Canvas>(); }},
        {"a canvas added on its own object",
         [](Scene2D& s) { return s.image->gameObject()->AddComponent<Canvas>(); }},
        {"its canvas disabled",
         [](Scene2D& s) {
             // No other canvas is above the image, so the answer becomes null.
             s.outer->set_enabled(false);
             return static_cast<Canvas*>(nullptr);
         }},
        {"its canvas disabled and enabled again",
         [](Scene2D& s) {
             // The read after this line stores "no canvas". Enabling has to discard that empty
             // answer too, not just stored pointers.
             s.outer->set_enabled(false);
             (void)s.image->canvas();
             s.outer->set_enabled(true);
             return s.outer;
         }},
        {"a nearer canvas deactivated",
         [](Scene2D& s) {
             s.middle->gameObject()->AddComponent<Canvas>();
             (void)s.image->canvas();
             // The image is now inactive along with its parent, yet it still answers with the
             // active canvas further up.
             s.middle->gameObject()->SetActive(false);
             return s.outer;
         }},
        {"its canvas deactivated",
         [](Scene2D& s) {
             // Deactivating the object counts like disabling the component: the walk finds
             // nothing.
             s.outer->gameObject()->SetActive(false);
             return static_cast<Canvas*>(nullptr);
         }},
        {"a nearer canvas destroyed",
         [](Scene2D& s) {
             Canvas* near = s.middle->gameObject()->AddComponent<Canvas>();
             (void)s.image->canvas();
             // The read above stored a pointer to this canvas, which would dangle if the
             // destruction did not clear it.
             DestroyImmediate(near);
             return s.outer;
         }},
        {"a nearer canvas destroyed at the end of the frame",
         [](Scene2D& s) {
             Canvas* near = s.middle->gameObject()->AddComponent<Canvas>();
             (void)s.image->canvas();
             Destroy(near);
             // Destroy merely queues the canvas. This carries out the queue without running a
             // frame.
             World::Get().RunDestroys();
             return s.outer;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes are lasting, so each case gets a scene of its own.
        Scene2D s;
        s.outer = MakeCanvas("Outer");
        s.other = MakeCanvas("Other");
        s.middle = MakeRect("Middle", s.outer->transform(), Vector2(0, 0), Vector2(200, 200));
        s.image = MakeImage("Image", s.middle, Vector2(0, 0), Vector2(50, 50));
        ASSERT_EQ(s.image->canvas(), s.outer);  // filled before the change
        Canvas* expected = c.change(s);
        EXPECT_EQ(s.image->canvas(), expected);
        // Takes the children along. No case destroys either root object, so both pointers are
        // still valid here, wherever the image has ended up.
        DestroyImmediate(s.outer->gameObject());
        DestroyImmediate(s.other->gameObject());
    }
}
