// Camera maths: projection to the screen and back, rays through screen points, orthographic
// views, viewport rects, target textures, and which camera is the main one.
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Compares Camera's conversions between world, screen and viewport points with numbers worked out
// for a 1280 by 720 screen, then checks how the main camera is chosen and how a template fills a
// camera's fields. CameraTest sets that screen size before each test, because the expected pixels
// depend on it, and AtOrigin() adds a camera with default settings. DistanceToRay() takes away the
// part of the offset that runs along the ray and measures the rest, so it needs a direction of
// length 1.
float DistanceToRay(const Ray& r, const Vector3& p) {
    Vector3 d = p - r.origin;
    return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
}

}  // namespace

class CameraTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        Screen::SetVirtualSize(1280, 720);
    }
    Camera* AtOrigin() {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        return cam;
    }
};

TEST_F(CameraTest, PerspectiveProjectsTheViewEdgesToTheScreenEdges) {
    Camera* cam = AtOrigin();  // at the origin, looking along +z, 60 degrees tall
    // Half the height and width of the view at depth 10: 30 degrees is half the field of view, so
    // h is about 5.77 and w about 10.26.
    const float h = 10 * std::tan(30 * Mathf::Deg2Rad), w = h * 1280.0f / 720.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Screen points start at the bottom left with y upwards, and z is the depth in world units:
    // (-w, -h, 10) lands on (0, 0) and the view's centre on (640, 360).
    const Case cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, h, 10}, {640, 720, 10}},
        {{-w, -h, 10}, {0, 0, 10}},
        {{w, 0, 10}, {1280, 360, 10}},
        {{0, 0, 0.3f}, {640, 360, 0.3f}},
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.world;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.world;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.world;
    }
    // Behind the camera the depth is negative (the point is not on screen).
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(0, 0, -5)).z, 0);
}

TEST_F(CameraTest, ScreenPointsRoundTripAndRaysPassThroughThem) {
    for (bool ortho : {false, true}) {
        Camera* cam = AtOrigin();
        cam->orthographic = ortho;
        cam->orthographicSize = 4;
        // Moved and turned about all three axes, so a mistake in the order of the transforms
        // cannot cancel out.
        cam->transform()->set_position(Vector3(3, 5, -8));
        cam->transform()->set_eulerAngles(Vector3(20, 35, 10));
        const Vector3 points[] = {{0, 0, 0}, {4, 2, 3}, {-2, 6, 1}, {1, -1, 10}};
        for (const Vector3& p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            // The round trip is tested for points in front of the camera; one behind it would make
            // the checks below meaningless, so the test stops.
            ASSERT_GT(s.z, 0) << p;
            // s.z carries the depth, which picks the one world point among all those seen at this
            // pixel.
            Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_LT(Vector3::Distance(back, p), 1e-3f) << (ortho ? "ortho " : "") << p;
            Ray ray = cam->ScreenPointToRay(s);
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << p;
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
            // The ray starts on the near plane, in front of the camera.
            Vector3 fromCamera = ray.origin - cam->transform()->position();
            // Measures depth along the view axis, not distance from the camera: a slanted
            // perspective ray starts farther away than nearClipPlane, but at exactly that depth.
            EXPECT_NEAR(Vector3::Dot(fromCamera, cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
            if (ortho) EXPECT_EQ(ray.direction, cam->transform()->forward());
        }
        GameObject* go = cam->gameObject();
        // Removes this pass's camera at once, before the next pass adds its own.
        DestroyImmediate(go);
    }
}

TEST_F(CameraTest, OrthographicShowsSizeUnitsEachWayWhateverTheDepth) {
    Camera* cam = AtOrigin();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // orthographicSize is half the height, so 5 units up reach the top edge and 5 * 16 / 9, about
    // 8.89, reach the right one.
    const float w = 5 * 1280.0f / 720.0f;
    for (float z : {1.0f, 50.0f}) {
        Vector3 s = cam->WorldToScreenPoint(Vector3(w, 5, z));
        EXPECT_NEAR(s.x, 1280, 1e-2f);
        EXPECT_NEAR(s.y, 720, 1e-2f);
        EXPECT_NEAR(s.z, z, 1e-4f);
    }
    // Viewport (0, 0) is the bottom left corner, and the 7 comes back as the depth.
    Vector3 corner = cam->ViewportToWorldPoint(Vector3(0, 0, 7));
    EXPECT_EQ(corner, Vector3(-w, -5, 7));
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelsAndAspect) {
    Camera* cam = AtOrigin();
    cam->rect = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(cam->pixelRect(), Rect(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // The point ahead of the camera lands in the middle of the right half: 640 + 640 / 2 = 960.
    EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, 0, 5)).x, 960, 1e-2f);
    // Measured within the camera's own rect: (960 - 640) / 640 = 0.5 and 360 / 720 = 0.5, with the
    // depth passed through.
    Vector3 vp = cam->ScreenToViewportPoint(Vector3(960, 360, 2));
    EXPECT_EQ(vp, Vector3(0.5f, 0.5f, 2));

    // Across, -1 to 2 is cut to 0 to 1; upwards, 0.5 to 3.5 is cut to 0.5 to 1, which leaves the
    // top 360 pixels.
    cam->rect = Rect(-1, 0.5f, 3, 3);  // clamped to the target
    EXPECT_EQ(cam->pixelRect(), Rect(0, 360, 1280, 360));

    cam->rect = Rect(0, 0, 1, 1);
    // A target texture replaces the screen as the base for pixels: the aspect is 256 / 128 = 2 and
    // the centre is at x = 128.
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, 0, 5)).x, 128, 1e-2f);

    cam->rect = Rect(0, 0, 0, 0);  // nothing to draw into: no division by zero
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(cam->ScreenToViewportPoint(Vector3(5, 5, 1)), Vector3(0, 0, 1));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but without the tag, so it must not be chosen even when no other camera is
    // available.
    Camera* untagged = AtOrigin();
    Camera* first = rendertest::MakeCamera(Vector3(), Vector3(0, 0, 1));
    Camera* second = rendertest::MakeCamera(Vector3(), Vector3(0, 0, 1));
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    // An inactive object takes its camera out of the choice just as disabling the camera does.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->set_enabled(true);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    // Destroy does not act at once; the frame carries it out. The second camera is still inactive,
    // so no main camera is left.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

TEST_F(CameraTest, TemplateFieldsConfigureACamera) {
    WriteAsset("Props/MapCamera.json", R"({"name": "MapCamera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 40, "cullingMask": 6,
         "clearFlags": 2, "backgroundColor": "#102030", "depth": -1, "rect": [0, 0, 0.5, 0.5],
         "fieldOfView": 45, "nearClipPlane": 1, "farClipPlane": 500,
         "targetTexture": "RenderTextures/MiniMap"}}]})");
    // Must be written before Instantiate, because the template's targetTexture names this asset by
    // its path.
    WriteAsset("RenderTextures/MiniMap.json", R"({"width": 256, "height": 128})");
    GameObject* go = Instantiate(Resources::Load<Template>("Props/MapCamera"));
    auto* cam = go->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 40);
    EXPECT_EQ(cam->cullingMask, 6);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // The colour text has no alpha part, so the result must be opaque.
    EXPECT_EQ(static_cast<Color32>(cam->backgroundColor), Color32(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(cam->depth, -1);
    EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(cam->farClipPlane, 500);
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->width(), 256);
    EXPECT_EQ(cam->targetTexture->height(), 128);
    EXPECT_EQ(Camera::main(), cam);
    // An empty log shows that no field or asset name was complained about while loading.
    EXPECT_EQ(log.Lines().size(), 0u);
}
