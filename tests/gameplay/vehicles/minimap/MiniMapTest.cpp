// The mini-map: projection of points, the two clamps, registration and removal of points and
// blocks, icon order, following and turning with the player, and the screen-tracking item.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "gameplay/vehicles/MiniMap.h"
#include "gameplay/vehicles/MiniMapKuai.h"
#include "gameplay/vehicles/MiniMapPoint.h"
#include "gameplay/vehicles/OrthoCameraSetter.h"
#include "gameplay/vehicles/SceneUIItem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Tests the mini-map by placing points and blocks in a world without a player scene, letting
// frames pass, and reading where their icons end up under the map. MakeMap builds the canvas,
// centre, map and limit markers; Point makes a registered point and Icon fetches its picture. A
// point registers when it is enabled, so a test calls MakeMap before Point unless the late map is
// its subject. World x and z become map x and y, and icon positions are compared either as
// anchored values or as distances from the centre. The last two tests cover a screen item and a
// camera setter without using the map.
class MiniMapTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UISystem::Install();
        TweenSystem::Install();
    }

    // Canvas > Center > Map, with the four limit markers at ±100 vertically and ±150 horizontally
    // around the centre.
    MiniMap* MakeMap() {
        canvas = RectTransform::Create("MapCanvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* centre = RectTransform::Create("Center", canvas);
        centre->SetLayoutValues(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(300, 200), Vector2(0, 0));
        RectTransform* map = RectTransform::Create("Map", centre);
        map->SetLayoutValues(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(0, 0));
        auto* go = GameObject::Create("MiniMap");
        // The object stays inactive while its references and limits are filled in, so the map does
        // not wake with empty fields.
        go->SetActive(false);
        auto* mini = go->AddComponent<MiniMap>();
        mini->map = map;
        mini->center = centre;
        // In order: top, bottom, left, right. The circle test derives its range from the first
        // two, (100 - (-100)) / 2 = 100.
        const Vector2 at[] = {{0, 100}, {0, -100}, {-150, 0}, {150, 0}};
        for (const Vector2& a : at) {
            RectTransform* limit = RectTransform::Create("Limit", centre);
            limit->SetLayoutValues(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), a);
            mini->limits.push_back(limit);
        }
        go->SetActive(true);
        return mini;
    }
    // Position, type and alwaysShow are all set while the object is inactive, because activating
    // it is what registers the point. With a map present the icon is requested then; without one
    // the point stays without an icon until it is enabled again.
    static MiniMapPoint* Point(const std::string& name, const Vector3& at, MiniPointType type = MiniPointType::Other,
                               bool alwaysShow = true) {
        auto* go = GameObject::Create(name);
        go->transform()->set_position(at);
        go->SetActive(false);
        auto* p = go->AddComponent<MiniMapPoint>();
        p->type = type;
        p->alwaysShow = alwaysShow;
        go->SetActive(true);
        return p;
    }
    // Gives null when the point has no icon, so callers assert on the result before they read
    // through it where that can happen.
    static RectTransform* Icon(MiniMapPoint* p) {
        return p->inMiniMapUI ? dynamic_cast<RectTransform*>(p->inMiniMapUI->transform()) : nullptr;
    }
    RectTransform* canvas = nullptr;
};

}  // namespace

TEST_F(MiniMapTest, PointsLandAtScaledTopDownPositionsWhateverTheirHeight) {
    MiniMap* mini = MakeMap();
    mini->scale = 2;
    mini->centeroffset = Vector2(5, 5);
    struct Case { Vector3 world; float yaw; Vector2 anchored; float iconZ; };
    // Expected place is world x and z times the scale plus the offset: 10 * 2 + 5 = 25 and -20 * 2
    // + 5 = -35. Height does not enter. Icons turn the opposite way round from the world heading,
    // so yaw 30 shows as 360 - 30 = 330.
    const Case cases[] = {
        {{10, 0, -20}, 0, {25, -35}, 0},
        {{10, 75, -20}, 30, {25, -35}, 330},
        {{-2.5f, -8, 0}, 90, {0, 5}, 270},
    };
    for (const Case& c : cases) {
        MiniMapPoint* p = Point("Target", c.world, MiniPointType::Other, false);
        // The heading changes after registration, so the icon has to pick it up in a later frame,
        // not just when it is made.
        p->transform()->set_eulerAngles({0, c.yaw, 0});
        Frames(2);
        ASSERT_NE(Icon(p), nullptr);
        EXPECT_NEAR(Icon(p)->anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(Icon(p)->anchoredPosition().y, c.anchored.y, 1e-3f);
        EXPECT_NEAR(Icon(p)->localEulerAngles().z, c.iconZ, 1e-2f);
        EXPECT_EQ(Icon(p)->gameObject()->name(), "Target");
        EXPECT_EQ(Icon(p)->sizeDelta().x, 32);
        DestroyImmediate(p->gameObject());
    }
}

TEST_F(MiniMapTest, CircleClampHoldsIconsOnTheRangeInTheirDirection) {
    MiniMap* mini = MakeMap();
    mini->useRange = true;
    // The map has worked out its own range from the markers by the end of this frame; the test
    // puts in 50 only after reading it.
    Frames(1);
    EXPECT_FLOAT_EQ(mini->range, 100) << "half the distance from the bottom to the top marker";
    mini->range = 50;
    struct Case { Vector3 world; float expectDistance; };
    // The second case is 80 from the centre (48 and 64 are the legs), so it is pulled in by 50 /
    // 80 to (30, -40). A point exactly on the range and one inside it stay where they are.
    const Case cases[] = {{{80, 0, 0}, 50}, {{48, 0, -64}, 50}, {{50, 0, 0}, 50}, {{0, 0, 30}, 30}};
    for (const Case& c : cases) {
        MiniMapPoint* p = Point("P", c.world);
        Frames(2);
        Vector3 d = Icon(p)->position() - mini->center->position();
        EXPECT_NEAR(d.magnitude(), c.expectDistance, 1e-2f);
        Vector3 direction = Vector3(c.world.x, c.world.z, 0).normalized();
        // Two unit vectors with a dot product within 0.0001 of 1 are less than a degree apart, so
        // the clamp may shorten the offset but not turn it.
        EXPECT_NEAR(Vector3::Dot(d.normalized(), direction), 1, 1e-4f);
        DestroyImmediate(p->gameObject());
    }
}

TEST_F(MiniMapTest, RectangleClampHoldsIconsAtTheEdgesAndCorners) {
    MiniMap* mini = MakeMap();
    Vector3 c = mini->center->position();
    struct Case { Vector3 world; Vector2 expect; };
    // Each axis is clamped on its own: (20, 300) becomes (20, 100) and keeps its x, where the
    // circle clamp would have scaled both. useRange is left at its default here.
    const Case cases[] = {
        {{400, 0, 300}, {150, 100}},     // beyond top and right: the top-right corner
        {{-400, 0, -300}, {-150, -100}},
        {{20, 0, 300}, {20, 100}},
        {{-200, 0, 10}, {-150, 10}},
        {{20, 0, 30}, {20, 30}},
    };
    for (const Case& k : cases) {
        MiniMapPoint* p = Point("P", k.world);
        Frames(2);
        Vector3 at = Icon(p)->position() - c;
        EXPECT_NEAR(at.x, k.expect.x, 1e-2f) << k.world.x;
        EXPECT_NEAR(at.y, k.expect.y, 1e-2f) << k.world.z;
        DestroyImmediate(p->gameObject());
    }
}

TEST_F(MiniMapTest, RegistrationBlocksAndIconOrder) {
    MiniMap* mini = MakeMap();
    // Points and block are made in an order that differs from the expected one, so the child order
    // below cannot come from creation order alone.
    MiniMapPoint* first = Point("OtherA", {1, 0, 1});
    auto* blockGo = GameObject::Create("Block");
    blockGo->transform()->set_position({40, 0, 60});
    blockGo->transform()->set_eulerAngles({0, 90, 0});
    auto* block = blockGo->AddComponent<MiniMapKuai>();
    block->offset = Vector2(3, 4);
    MiniMapPoint* player = Point("Player", {0, 0, 0}, MiniPointType::Player);
    MiniMapPoint* last = Point("OtherB", {2, 0, 2});
    Frames(2);
    RectTransform* map = mini->map.get();
    // Four children must exist before GetChild is called with 0 to 3.
    ASSERT_EQ(map->childCount(), 4);
    EXPECT_EQ(map->GetChild(0)->gameObject()->name(), "Block") << "blocks lie beneath everything";
    EXPECT_EQ(map->GetChild(1)->gameObject()->name(), "Player") << "the player after the blocks";
    EXPECT_EQ(map->GetChild(2)->gameObject()->name(), "OtherA");
    EXPECT_EQ(map->GetChild(3)->gameObject()->name(), "OtherB");
    auto* blockIcon = dynamic_cast<RectTransform*>(block->inMiniMapUI->transform());
    // Block position plus its own offset: 40 + 3 = 43 and 60 + 4 = 64. The heading is mirrored as
    // for points, 360 - 90 = 270.
    EXPECT_NEAR(blockIcon->localPosition().x, 43, 1e-3f);
    EXPECT_NEAR(blockIcon->localPosition().y, 64, 1e-3f);
    EXPECT_NEAR(blockIcon->localEulerAngles().z, 270, 1e-2f);
    EXPECT_EQ(blockIcon->sizeDelta().x, 130);

    // A second registration gives none and no second icon.
    EXPECT_EQ(mini->AddPoint(first), nullptr);
    EXPECT_EQ(map->childCount(), 4);
    // Three points against four icons: blocks are drawn on the map but are not kept in the points
    // list.
    EXPECT_EQ(mini->points.size(), 3u);

    // A disabled block loses its icon for good; a point gets a new one at its next enable.
    blockGo->SetActive(false);
    // The block is switched off through its object and the point through its component; both ways
    // must take the icon away, leaving 4 - 2 = 2. The frame that follows means removal need not be
    // immediate.
    last->set_enabled(false);
    Frames(1);
    EXPECT_EQ(map->childCount(), 2);
    EXPECT_EQ(mini->points.size(), 2u);
    blockGo->SetActive(true);
    last->set_enabled(true);
    Frames(1);
    EXPECT_FALSE(block->inMiniMapUI);
    ASSERT_NE(Icon(last), nullptr);
    // Block and OtherB are both on again, but only OtherB brought an icon back: 2 + 1 = 3.
    EXPECT_EQ(map->childCount(), 3);
    (void)player;
}

TEST_F(MiniMapTest, FollowsAndTurnsWithThePlayerAndMovesToTheVehicleInUse) {
    MiniMap* mini = MakeMap();
    mini->followPlayer = true;
    mini->isAngleFollowPlayer = true;
    MiniMapPoint* car = Point("Car", {30, 0, 20}, MiniPointType::Player, false);
    car->transform()->set_eulerAngles({0, 90, 0});
    MiniMapPoint* heli = Point("Heli", {-50, 40, 10}, MiniPointType::Player, false);
    heli->set_enabled(false);   // the vehicle switch keeps the unused vehicle's point off
    Frames(2);
    // The map moves by the negative of the player's position, so an icon at (30, 20) on a map
    // shifted by (-30, -20) falls on the centre.
    EXPECT_NEAR(mini->map->anchoredPosition().x, -30, 1e-3f);
    EXPECT_NEAR(mini->map->anchoredPosition().y, -20, 1e-3f);
    // The centre turns by the heading itself, 90, while the icon is turned by 360 - 90 = 270 on
    // the map; together they make a full turn and the icon points up.
    EXPECT_NEAR(mini->center->localEulerAngles().z, 90, 1e-2f) << "the player's heading points up";
    // The icon sits in the map's middle, the centre's position.
    EXPECT_NEAR(Vector3::Distance(Icon(car)->position(), mini->center->position()), 0, 1e-2f);
    // Switching to the helicopter moves the player icon there, and back.
    car->set_enabled(false);
    // The car's point goes off before the helicopter's comes on, so there are never two player
    // points to follow. The map then shifts to -(-50) = 50.
    heli->set_enabled(true);
    Frames(2);
    EXPECT_EQ(Icon(car), nullptr);
    ASSERT_NE(Icon(heli), nullptr);
    EXPECT_NEAR(mini->map->anchoredPosition().x, 50, 1e-3f);
    heli->set_enabled(false);
    car->set_enabled(true);
    Frames(2);
    // One point after switching there and back shows that the change leaves no stale entry behind.
    EXPECT_EQ(mini->points.size(), 1u);
    EXPECT_NEAR(mini->map->anchoredPosition().x, -30, 1e-3f);
}

TEST_F(MiniMapTest, PointsMadeBeforeTheMapRegisterAtTheirNextEnable) {
    MiniMapPoint* early = Point("Early", {0, 0, 0});
    Frames(1);
    EXPECT_FALSE(early->inMiniMapUI);
    MiniMap* mini = MakeMap();
    Frames(1);
    // A new map does not search for points that already exist; the early one has to announce
    // itself by being enabled again.
    EXPECT_TRUE(mini->points.empty());
    early->set_enabled(false);
    early->set_enabled(true);
    // No frame passes between enabling and this check, so registration has to happen inside the
    // enable call.
    EXPECT_EQ(mini->points.size(), 1u);
    ASSERT_NE(Icon(early), nullptr);
}

TEST_F(MiniMapTest, ScreenItemNeedsItsCanvasAndLayer) {
    RectTransform* hud = RectTransform::Create("Hud");
    hud->gameObject()->AddComponent<Canvas>();
    RectTransform::Create("Marks", hud);
    struct Case { const char* canvas; const char* layer; const char* error; };
    const Case cases[] = {
        {"Nowhere", "Marks", "NoTargetCanvas"},
        {"Hud", "Nothing", "NoTargetUILayer"},
        {"Hud", "Marks", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvas + std::string("/") + c.layer);
        // Cleared for each case, because the error counts below are meant to be for this item
        // alone.
        log.Clear();
        RectTransform* item = RectTransform::Create("Item");
        // The handle turns false once the object is destroyed, while the raw item pointer would
        // dangle. That is why item is used again only after the handle has been asserted true.
        Handle<GameObject> itemGo = item->gameObject();
        auto* ui = item->gameObject()->AddComponent<SceneUIItem>();
        // The item is already active when its names are written, so they have to be in place
        // before the first frame looks them up.
        ui->TargetCanvas = c.canvas;
        ui->TargetUILayer = c.layer;
        Frames(2);
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
            EXPECT_FALSE(itemGo) << "the item removes itself";
        } else {
            EXPECT_EQ(log.Count("NoTargetCanvas") + log.Count("NoTargetUILayer"), 0);
            ASSERT_TRUE(itemGo);
            // On success the item is moved from the top level to under the named layer.
            EXPECT_EQ(item->parent()->gameObject()->name(), "Marks");
        }
    }
}

TEST_F(MiniMapTest, OrthoCameraShowsTheDesignResolution) {
    auto* go = GameObject::Create("UICamera");
    auto* camera = go->AddComponent<Camera>();
    auto* setter = go->AddComponent<OrthoCameraSetter>();
    setter->targetWidth = 1280;
    setter->targetHeight = 720;
    Frames(1);
    EXPECT_TRUE(camera->orthographic);
    // Orthographic size is half the visible height, 720 / 2 = 360. With the camera at y = 360 the
    // view covers y from 0 to 720, so design coordinates start at the bottom edge.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 360);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 10000);
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), {640, 360, -1500}), 0, 1e-3f);
    EXPECT_FLOAT_EQ(OrthoCameraSetter::screenSize.x, 1280);
}
