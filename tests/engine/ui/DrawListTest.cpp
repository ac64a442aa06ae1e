// What the canvases hand the renderer: draw order, sorting, canvas-group alpha, mask clips,
// batching, the image types, and placeholders for missing pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

// Builds small UI trees under a fresh canvas, runs frames and compares the geometry UISystem
// leaves in its draw lists with numbers worked out by hand. The usual path is to create objects,
// call Frames, then read the vertices and commands of a list, four vertices to a quad. The image
// type and aspect tests skip the frame and call BuildMesh directly. Two tests install a
// NullRenderer before their first frame, because they also read the frame plan it keeps. Positions
// are relative to the parent's centre, and the canvas centre is screen point (640, 360).
class DrawListTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // Returns a reference into a list that UISystem holds, so the tests fetch it again after
    // running another frame.
    static const DrawList2D& List(size_t i = 0) { return UISystem::DrawLists().at(i)->drawList; }
    // The screen rectangle of quad q of a list.
    static Rect QuadRect(const DrawList2D& dl, size_t q) {
        // Vertices 0 and 2 of a quad are its opposite corners, lower left and upper right; quad 1
        // therefore reads vertices 4 and 6. This describes the quad fully only while it is not
        // rotated.
        const auto& v = dl.vertices();
        return Rect::MinMaxRect(v[q * 4].position.x, v[q * 4].position.y, v[q * 4 + 2].position.x,
                                v[q * 4 + 2].position.y);
    }
    // Cuts each quad along its 0-2 diagonal and adds up the two triangles. A 200 x 100 quad gives
    // 10000 + 10000. The absolute value makes winding irrelevant, and a quad collapsed to a
    // triangle still counts correctly. Overlapping quads would be counted twice, so a matching
    // total also speaks against overlaps.
    static float MeshArea(const UIMesh& mesh) {
        float area = 0;
        for (const UIQuad& q : mesh.quads()) {
            auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
                return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            };
            area += tri(q.position[0], q.position[1], q.position[2]) + tri(q.position[0], q.position[2], q.position[3]);
        }
        return area;
    }
    // The sprite covers its whole texture, so w and h are also its size in pixels. With the
    // default border of zero there are no fixed edges to slice.
    static std::shared_ptr<Sprite> SpriteOf(int w, int h, Vector4 border = Vector4(0, 0, 0, 0)) {
        auto s = Sprite::Create(Texture::Solid(w, h, Color::white()),
                                Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        s->border = border;
        return s;
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, LaterSiblingsDrawOnTop) {
    MakeImage("A", canvas->transform(), {-50, 0}, {100, 100})->set_color(Color::red());
    MakeImage("B", canvas->transform(), {50, 0}, {100, 100})->set_color(Color::green());
    Frames(1);
    const DrawList2D& dl = List();
    ASSERT_EQ(dl.vertices().size(), 8u);
    EXPECT_EQ(dl.vertices()[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(dl.vertices()[4].color, Color32(0, 255, 0, 255));
    // A is centred at x = 640 - 50 = 590 and is 100 wide, so it runs from 540 to 640; B starts
    // where A ends. Vertically both run from 360 - 50 = 310.
    EXPECT_EQ(QuadRect(dl, 0), Rect(540, 310, 100, 100));
    EXPECT_EQ(QuadRect(dl, 1), Rect(640, 310, 100, 100));
    EXPECT_EQ(UISystem::drawnGraphicCount(), 2);
}

TEST_F(DrawListTest, CanvasesComeInSortingOrderAndTheRendererGetsThem) {
    Renderer::Install(std::make_unique<NullRenderer>());
    // The creation order (0, then 3, then -2) differs from the sorting order, so a list kept in
    // creation order would fail below.
    Canvas* top = MakeCanvas("Top", 3);
    Canvas* bottom = MakeCanvas("Bottom", -2);
    MakeImage("a", top->transform(), {0, 0}, {10, 10});
    MakeImage("b", bottom->transform(), {0, 0}, {10, 10});
    MakeImage("c", canvas->transform(), {0, 0}, {10, 10});
    Frames(1);
    auto lists = UISystem::DrawLists();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0]->canvas.get(), bottom);
    EXPECT_EQ(lists[1]->canvas.get(), canvas);
    EXPECT_EQ(lists[2]->canvas.get(), top);
    const FramePlan& plan = Renderer::current()->lastPlan();
    ASSERT_EQ(plan.overlays.size(), 3u);
    EXPECT_EQ(plan.overlays[0].sortingOrder, -2);
    // The plan points at the list inside UISystem and holds no copy of it, hence the comparison of
    // addresses.
    EXPECT_EQ(plan.overlays[2].list, &lists[2]->drawList);
    EXPECT_EQ(Renderer::current()->stats().overlays, 3);
    Renderer::Uninstall();
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {200, 200});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->set_alpha(0.5f);
    RectTransform* inner = MakeRect("Inner", panel, {0, 0}, {100, 100});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->set_alpha(0.5f);
    MakeImage("Half", panel, {0, 0}, {10, 10});
    // Inner was made before Half and so is the earlier sibling. Its child Quarter is drawn first,
    // although it is created last.
    MakeImage("Quarter", inner, {0, 0}, {10, 10});
    Frames(1);
    // Depth first: the inner panel's picture, then the one after it.
    EXPECT_EQ(List().vertices()[0].color.a, 64);
    EXPECT_EQ(List().vertices()[4].color.a, 128);
    innerGroup->set_ignoreParentGroups(true);
    Frames(1);
    // Without the outer group's factor the inner 0.5 stands alone, giving 128 again.
    EXPECT_EQ(List().vertices()[0].color.a, 128);
    // Fully transparent graphics cost nothing.
    outer->set_alpha(0);
    // The inner group has to obey its parents again, otherwise Quarter would keep its own alpha of
    // 0.5 and the list would not be empty.
    innerGroup->set_ignoreParentGroups(false);
    Frames(1);
    EXPECT_TRUE(List().vertices().empty());
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndCullWhatIsOutside) {
    RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", view, {0, 0}, {300, 40});
    // Centred 400 above the view, it covers y 735 to 785 on the screen, far above the view's top
    // edge at 410.
    MakeImage("Outside", view, {0, 400}, {50, 50});
    MakeImage("After", canvas->transform(), {300, 0}, {10, 10});
    Frames(1);
    const DrawList2D& dl = List();
    ASSERT_EQ(dl.vertices().size(), 8u);  // the one outside is not drawn at all
    // Both remaining pictures are plain images, but a clip rectangle belongs to a whole command,
    // so the change from clipped to unclipped starts a second one.
    ASSERT_EQ(dl.commands().size(), 2u);
    EXPECT_TRUE(dl.commands()[0].clipped);
    // The clip is the view's own 100 x 100 rectangle around (640, 360), not the 300 wide picture
    // inside it.
    EXPECT_EQ(dl.commands()[0].clip, Rect(590, 310, 100, 100));
    EXPECT_FALSE(dl.commands()[1].clipped);
    // A mask that hides its own graphic still clips.
    auto* maskImage = view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
    // With the rectangle mask switched off, any clipping seen below has to come from the Mask
    // component.
    view->gameObject()->GetComponent<RectMask2D>()->set_enabled(false);
    Frames(1);
    // Still two quads, Inside and After: the hidden mask image adds none of its own.
    EXPECT_EQ(List().vertices().size(), 8u);
    EXPECT_TRUE(List().commands()[0].clipped);
    // The hidden graphic keeps its place in the order, ahead of its children.
    EXPECT_EQ(maskImage->depth(), 0);
}

TEST_F(DrawListTest, TextsAndPlainPanelsShareOneDrawCall) {
    for (int i = 0; i < 10; ++i) {
        // Panels and labels alternate in the hierarchy, so a single command is possible only if
        // both draw from the same texture.
        MakeImage("panel", canvas->transform(), {0, i * 20.0f}, {300, 18});
        auto* t = MakeRect("label", canvas->transform(), {0, i * 20.0f}, {300, 18})->gameObject()->AddComponent<Text>();
        t->set_text("Row " + std::to_string(i));
    }
    Frames(1);
    const DrawList2D& dl = List();
    ASSERT_EQ(dl.commands().size(), 1u);
    // The panels have no sprite, and their quads are drawn with the glyph atlas as well.
    EXPECT_EQ(dl.commands()[0].texture, ui::GlyphAtlas::Get().texture().get());
    // The ten panels account for 40 vertices, so more than 160 can be reached only with the glyph
    // quads of the labels.
    EXPECT_GT(dl.vertices().size(), 10u * 4 * 4);
    // A sprite of another texture in between breaks the run.
    auto sprite = SpriteOf(8, 8);
    auto* img = MakeImage("icon", canvas->transform(), {0, 0}, {8, 8});
    img->set_sprite(sprite);
    // The index has to fall inside the run of 20 siblings: five stay before the icon and the rest
    // follow it, giving three commands. As the last sibling it would make just two.
    img->transform()->SetSiblingIndex(5);
    Frames(1);
    EXPECT_EQ(List().commands().size(), 3u);
    EXPECT_EQ(List().commands()[1].texture, sprite->texture.get());
}

TEST_F(DrawListTest, ImageTypesMakeTheirQuads) {
    Image* img = MakeImage("img", canvas->transform(), {0, 0}, {200, 100});
    UIMesh mesh;
    // Clears the mesh first so that the quad counts below belong to a single build.
    auto build = [&] {
        mesh.Clear();
        img->BuildMesh(mesh);
    };
    img->set_sprite(SpriteOf(40, 40, Vector4(10, 10, 10, 10)));
    img->set_type(Image::Type::Sliced);
    build();
    // Two borders in each direction cut the picture into 3 x 3 parts.
    ASSERT_EQ(mesh.size(), 9u);
    // The image spans (-100, -50) to (100, 50), so the lower left part ends 10 units in from both
    // edges.
    EXPECT_EQ(mesh.quads()[0].position[2], Vector2(-90, -40));  // the corner keeps its 10 units
    img->set_fillCenter(false);
    build();
    EXPECT_EQ(mesh.size(), 8u);
    // Too small for both borders: they shrink together.
    static_cast<RectTransform*>(img->transform())->set_sizeDelta(Vector2(10, 100));
    build();
    // The borders need 10 + 10 = 20 units but the width is 10, so both are halved to 5. The left
    // part then runs from -5 to 0.
    EXPECT_EQ(mesh.quads()[0].position[2].x, 0);
    // The cases below count on the original 200 x 100 size.
    static_cast<RectTransform*>(img->transform())->set_sizeDelta(Vector2(200, 100));

    img->set_type(Image::Type::Tiled);
    // This sprite has no border, so the whole 40 x 40 picture is the repeated tile.
    img->set_sprite(SpriteOf(40, 40));
    build();
    EXPECT_EQ(mesh.size(), 15u);  // 5 x 3 tiles, the last row cut
    // Fifteen uncut tiles would cover 24000 square units; 20000 shows that the last row is really
    // cut to half its height.
    EXPECT_NEAR(MeshArea(mesh), 200 * 100, 1e-2f);

    img->set_type(Image::Type::Filled);
    img->set_fillMethod(Image::FillMethod::Horizontal);
    img->set_fillAmount(0.25f);
    build();
    ASSERT_EQ(mesh.size(), 1u);
    // A quarter of 200 is 50 units, measured from the left edge: -100 + 50 = -50.
    EXPECT_EQ(mesh.quads()[0].position[2].x, -50);
    img->set_fillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    build();
    // Filled from the right, the same 50 units run from 50 to 100, so now the left edge of the
    // quad moves.
    EXPECT_EQ(mesh.quads()[0].position[0].x, 50);
    struct Radial {
        Image::FillMethod method;
        float amount;
        // The sweep is an angle, so the area is exact at multiples of 45 degrees.
    } radials[] = {{Image::FillMethod::Radial360, 0.25f},
                   {Image::FillMethod::Radial360, 0.625f},
                   {Image::FillMethod::Radial180, 0.5f},
                   {Image::FillMethod::Radial90, 0.5f}};
    for (const Radial& r : radials) {
        SCOPED_TRACE(static_cast<int>(r.method));
        img->set_fillMethod(r.method);
        // Undoes the right-hand origin of the horizontal case before the radial methods run.
        img->set_fillOrigin(0);
        img->set_fillAmount(r.amount);
        build();
        // An amount of 0.625 is a sweep of 225 degrees and should cover 12500 of the 20000 square
        // units. On this 2:1 rectangle that works only if a 45 degree ray runs along the diagonal
        // of a quarter, so the angle is taken in the rectangle scaled to a square.
        EXPECT_NEAR(MeshArea(mesh), 200 * 100 * r.amount, 1.0f);
    }
    img->set_fillAmount(0);
    build();
    // An empty fill produces no quads at all, rather than one of zero width.
    EXPECT_EQ(mesh.size(), 0u);
    img->set_fillAmount(7);
    // Amounts above 1 are clamped when they are set.
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST_F(DrawListTest, PreserveAspectAndNativeSize) {
    Image* img = MakeImage("img", canvas->transform(), {0, 0}, {100, 100});
    img->set_sprite(SpriteOf(100, 50));
    img->set_preserveAspect(true);
    UIMesh mesh;
    img->BuildMesh(mesh);
    // The 2:1 sprite fits the 100 x 100 rectangle at full width and half height, centred, which
    // leaves 25 units free above and below.
    EXPECT_EQ(mesh.quads()[0].position[0], Vector2(-50, -25));
    EXPECT_EQ(mesh.quads()[0].position[2], Vector2(50, 25));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 100);
    img->SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform*>(img->transform())->rect().size(), Vector2(100, 50));
    // Sprites of 200 pixels per unit are half as big on a canvas of 100.
    img->sprite()->pixelsPerUnit = 200;
    // The sprite was changed in place, so the size is worked out anew: 100 x 100 / 200 = 50 wide
    // and 50 x 100 / 200 = 25 high.
    img->SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform*>(img->transform())->rect().size(), Vector2(50, 25));
}

TEST_F(DrawListTest, AMissingSpriteWarnsOnceAndShowsAPlaceholder) {
    auto sprite = Resources::Load<Sprite>("UI/NoSuchSprite");
    // A failed load still returns an object, so callers get something they can assign and draw.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(log.CountContaining("UI/NoSuchSprite"), 1);
    Image* a = MakeImage("a", canvas->transform(), {0, 0}, {50, 50});
    Image* b = MakeImage("b", canvas->transform(), {60, 0}, {50, 50});
    a->set_sprite(Resources::Load<Sprite>("UI/NoSuchSprite"));
    b->set_sprite(Resources::Load<Sprite>("UI/NoSuchSprite"));
    auto* raw = MakeRect("raw", canvas->transform(), {-60, 0}, {50, 50})->gameObject()->AddComponent<RawImage>();
    raw->set_texture(Resources::Load<Texture>("UI/NoSuchTexture"));
    Frames(1);
    // The same path has now been loaded three times, with one warning in the log.
    EXPECT_EQ(log.CountContaining("UI/NoSuchSprite"), 1);
    EXPECT_EQ(log.CountContaining("UI/NoSuchTexture"), 1);
    const DrawList2D& dl = List();
    // Three quads: both images and the raw image are drawn despite their missing pictures.
    EXPECT_EQ(dl.vertices().size(), 12u);
    for (const auto& c : dl.commands()) {
        // Stops the test before the next line would follow a null texture.
        ASSERT_TRUE(c.texture);
        EXPECT_TRUE(c.texture->isPlaceholder);
    }
}

TEST_F(DrawListTest, APictureWithoutARectTransformIsReportedAndSkipped) {
    // GameObject::Create gives the object a plain Transform, whereas MakeImage would supply a
    // RectTransform.
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(canvas->transform(), false);
    plain->AddComponent<Image>();
    // The message is already there before any frame runs, so it comes from adding the component.
    EXPECT_EQ(log.Count("Image on 'Plain' needs a RectTransform; it will not be drawn"), 1);
    MakeImage("Drawn", canvas->transform(), {0, 0}, {10, 10});
    Frames(2);
    // The count covers one frame and does not add up over the two, and the plain object is not in
    // it.
    EXPECT_EQ(UISystem::drawnGraphicCount(), 1);
}

TEST_F(DrawListTest, AWorldCanvasIsDrawnInTheSceneWithItsTransformAndNotAsAnOverlay) {
    Renderer::Install(std::make_unique<NullRenderer>());
    // A world canvas is drawn in a camera's pass, so the scene needs a camera. This one stands
    // five units in front of the panel.
    auto* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    eye->transform()->set_position(Vector3(2, 1, 0));
    Canvas* panel = MakeCanvas("Panel");
    panel->set_renderMode(Canvas::RenderMode::WorldSpace);
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->set_sizeDelta(Vector2(400, 200));
    const Vector3 at(2, 1, 5);
    const Quaternion turn = Quaternion::Euler(0, 30, 0);
    // Brings the 400 x 200 units of the canvas down to 4 x 2 units in the scene.
    const Vector3 scale(0.01f, 0.01f, 0.01f);
    rt->set_position(at);
    rt->set_rotation(turn);
    rt->set_localScale(scale);
    Image* lamp = MakeImage("Lamp", rt, {100, 50}, {40, 20});
    lamp->set_color(Color::red());
    Frames(1);

    const FramePlan& plan = Renderer::current()->lastPlan();
    // The lamp is the single picture here, so a list of exactly four vertices identifies the
    // panel; the fixture's own canvas is empty.
    for (const OverlaySubmission& o : plan.overlays) EXPECT_NE(o.list->vertices().size(), 4u) << "drawn as an overlay";
    ASSERT_EQ(plan.passes.size(), 1u);
    const DrawItem* item = nullptr;
    for (const DrawItem& d : plan.passes[0].transparent)
        if (d.canvas) item = &d;
    ASSERT_NE(item, nullptr);
    const auto& v = item->canvas->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    // Each corner lands where the canvas's transform puts the image's corner of its plane.
    const Vector2 corners[4] = {{80, 40}, {80, 60}, {120, 60}, {120, 40}};
    // Built from the values set above and not read from the draw item, so it checks the item's
    // matrix independently.
    const Matrix4x4 trs = Matrix4x4::TRS(at, turn, scale);
    for (int i = 0; i < 4; ++i) {
        const Vector3 got = item->model.MultiplyPoint3x4(Vector3(v[i].position.x, v[i].position.y, 0));
        const Vector3 want = trs.MultiplyPoint3x4(Vector3(corners[i].x, corners[i].y, 0));
        EXPECT_LT(Vector3::Distance(got, want), 1e-4f) << i;
    }
    // The bounds are in world space: they have to contain the lamp's centre after the transform.
    EXPECT_TRUE(item->bounds.Contains(trs.MultiplyPoint3x4(Vector3(100, 50, 0))));
    EXPECT_EQ(Renderer::current()->stats().worldCanvases, 1);

    // Pointers reach screen canvases only: the plane's coordinates are no screen point.
    RaycastResult hit;
    // (100, 50) is the lamp's centre in the plane, so treating plane coordinates as screen pixels
    // would give a hit.
    EXPECT_FALSE(UISystem::Raycast(Vector2(100, 50), hit));

    // It moves with its transform, and a camera not seeing its layer leaves it out.
    rt->set_position(at + Vector3(0, 3, 0));
    Frames(1);
    for (const DrawItem& d : Renderer::current()->lastPlan().passes[0].transparent)
        if (d.canvas) EXPECT_LT(Vector3::Distance(d.model.GetPosition(), at + Vector3(0, 3, 0)), 1e-4f);
    panel->gameObject()->set_layer(7);
    // Clears bit 7 alone, so the camera still sees the other layers.
    eye->cullingMask = ~(1 << 7);
    Frames(1);
    for (const DrawItem& d : Renderer::current()->lastPlan().passes[0].transparent) EXPECT_EQ(d.canvas, nullptr);

    // Switched back to the screen, it is an overlay again and no longer in the scene.
    panel->set_renderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    // Sets every bit again. The panel is on a visible layer once more, so its absence from the
    // scene below is due to the render mode and not to the mask.
    eye->cullingMask = -1;
    Frames(1);
    int lampOverlays = 0;
    for (const OverlaySubmission& o : Renderer::current()->lastPlan().overlays) lampOverlays += o.list->vertices().size() == 4u;
    EXPECT_EQ(lampOverlays, 1);
    for (const DrawItem& d : Renderer::current()->lastPlan().passes[0].transparent) EXPECT_EQ(d.canvas, nullptr);
}
