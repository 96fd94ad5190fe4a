// Every enabled camera is drawn, by depth, in its viewport, with its own culling
// mask and clear flags; the scope's mask is the camera's property; the quality
// setting's render scale coarsens the 3D view and leaves the interface sharp.
#include <cmath>

#include "FrontFixture.h"
#include "engine/Application.h"

namespace ws::test {
namespace {

constexpr int kMarkerLayer = 8;
constexpr std::uint32_t kAllButMarkers = ~(1u << kMarkerLayer);

bool IsRed(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return c[0] > 90 && c[1] * 2 < c[0] && c[2] * 2 < c[0];
}

bool IsSky(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return c[2] > 150 && c[2] > c[0];
}

class CameraTest : public FrontTest {
  protected:
    // A red block on its own layer, straight ahead of the main camera.
    GameObject& RedBlock(float distance, float width) {
        GameObject& block = runtime->CreateObject("RedBlock");
        block.layer = kMarkerLayer;
        block.transform.localPosition = Vec3(0.0f, 1.7f - distance * std::tan(glm::radians(5.0f)), distance);
        block.transform.localScale = Vec3(width, 1.5f, 0.2f);
        auto& mesh = block.AddComponent<MeshRenderer>();
        mesh.mesh = "cube";
        mesh.material->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
        return block;
    }
    // A second camera where the main one stands, looking the same way.
    Camera& SecondCamera(float depth, std::uint32_t mask, CameraClearFlags clear) {
        Camera* main = TestSceneParts::MainCamera();
        GameObject& object = runtime->CreateObject("SecondCamera");
        object.transform.localPosition = main->transform().Position();
        object.transform.localRotation = main->transform().Rotation();
        auto& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        camera.cullingMask = mask;
        camera.clearFlags = clear;
        camera.farClipPlane = main->farClipPlane;
        return camera;
    }
};

TEST_F(CameraTest, TheHigherDepthIsDrawnOverTheLowerEachWithItsOwnMaskAndRect) {
    // The main camera was made first but is drawn last: its depth is the higher. It
    // covers the right half and leaves out the red block's layer.
    Camera* main = TestSceneParts::MainCamera();
    main->depth = 5.0f;
    main->rect = ViewportRect{0.5f, 0.0f, 0.5f, 1.0f};
    main->cullingMask = kAllButMarkers;
    Camera& under = SecondCamera(1.0f, 1u << kMarkerLayer, CameraClearFlags::SolidColor);
    under.backgroundColor = Color{1.0f, 0.0f, 1.0f, 1.0f};
    RedBlock(5.0f, 4.0f);
    Frames(2);
    const Picture picture = Capture();
    Keep("two-cameras");
    EXPECT_EQ(frontEnd->LastWorld().camerasDrawn, 2);
    // Left half: only the lower camera, its background and the block it alone shows.
    EXPECT_EQ(picture.CountNear(20, 150, 120, 250, 255, 0, 255, 4), 100 * 100);
    EXPECT_TRUE(IsRed(picture, 560, 360));
    // Right half: the main camera over it, the sky and no block at its middle.
    EXPECT_TRUE(IsSky(picture, 960, 30));
    EXPECT_FALSE(IsRed(picture, 960, 360));
    EXPECT_EQ(picture.CountNear(660, 0, 1280, 720, 255, 0, 255, 4), 0);
}

TEST_F(CameraTest, ClearFlagsDecideWhatACameraOverAnotherKeeps) {
    // The main camera sees a grey wall close ahead; a camera over it sees only a red
    // block far behind that wall.
    TestSceneParts::MainCamera()->cullingMask = kAllButMarkers;
    GameObject& wall = runtime->CreateObject("Wall");
    wall.transform.localPosition = Vec3(0.0f, 1.7f - 3.0f * std::tan(glm::radians(5.0f)), 3.0f);
    wall.transform.localScale = Vec3(0.6f, 0.6f, 0.1f);
    wall.AddComponent<MeshRenderer>().mesh = "cube";
    RedBlock(30.0f, 6.0f);
    Camera& over = SecondCamera(1.0f, 1u << kMarkerLayer, CameraClearFlags::DepthOnly);
    over.backgroundColor = Color{1.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        CameraClearFlags clear;
        bool redOverTheWall;
        bool skyKept;
    };
    const Case cases[] = {
        {CameraClearFlags::DepthOnly, true, true},    // the world stays, the block comes over the wall
        {CameraClearFlags::Nothing, false, true},     // the wall's depth still hides the block
        {CameraClearFlags::SolidColor, true, false},  // the world is painted over
        {CameraClearFlags::Skybox, true, true},       // a fresh sky, the block on it
    };
    for (const Case& c : cases) {
        over.clearFlags = c.clear;
        Frames(2);
        const Picture picture = Capture();
        const int cx = picture.width / 2, cy = picture.height / 2;
        EXPECT_EQ(IsRed(picture, cx, cy), c.redOverTheWall) << static_cast<int>(c.clear);
        EXPECT_EQ(IsSky(picture, cx, 20), c.skyKept) << static_cast<int>(c.clear);
        // The ground near the feet belongs to the lower camera alone.
        const unsigned char* ground = picture.At(cx, picture.height - 10);
        EXPECT_EQ(ground[1] > ground[2],
                  c.clear != CameraClearFlags::SolidColor && c.clear != CameraClearFlags::Skybox)
            << static_cast<int>(c.clear);
    }
}

TEST_F(CameraTest, TheScopeMaskFollowsTheCamerasPropertyNotItsFieldOfView) {
    Camera* camera = TestSceneParts::MainCamera();
    struct Case {
        float fieldOfView;
        bool scopeMask;
    };
    for (const Case c : {Case{15.0f, false}, Case{60.0f, true}, Case{10.0f, true}, Case{60.0f, false}}) {
        camera->fieldOfView = c.fieldOfView;
        camera->scopeMask = c.scopeMask;
        Frames(2);
        const Picture picture = Capture();
        EXPECT_EQ(frontEnd->LastWorld().scoped, c.scopeMask) << c.fieldOfView;
        EXPECT_EQ(picture.IsBlack(2, 2), c.scopeMask) << c.fieldOfView;
        EXPECT_EQ(picture.IsBlack(picture.width - 3, picture.height - 3), c.scopeMask) << c.fieldOfView;
        EXPECT_FALSE(picture.IsBlack(picture.width / 2 + 60, picture.height / 2 - 60)) << c.fieldOfView;
    }
}

// How much each pixel differs from its neighbours: fine detail, which a picture
// drawn at a lower resolution and scaled up loses.
double Detail(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0 + 1; y < y1 - 1; ++y) {
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            for (int k = 0; k < 3; ++k) {
                const int centre = p.At(x, y)[k] * 4;
                const int around =
                    p.At(x - 1, y)[k] + p.At(x + 1, y)[k] + p.At(x, y - 1)[k] + p.At(x, y + 1)[k];
                sum += std::abs(centre - around);
            }
        }
    }
    return sum;
}

TEST_F(CameraTest, HalfTheRenderScaleCoarsensTheViewAndKeepsTheInterfaceSharp) {
    Frames(2);
    const Picture full = Capture();
    EXPECT_EQ(frontEnd->LastWorld().viewWidth, 1280);
    runtime->Application().renderScale = 0.5f;
    Frames(2);
    const Picture half = Capture();
    Keep("render-scale-half");
    EXPECT_EQ(frontEnd->LastWorld().viewWidth, 640);
    EXPECT_EQ(frontEnd->LastWorld().viewHeight, 360);
    ASSERT_EQ(half.width, 1280);
    // The animals, trees and ground in the middle of the window.
    const double fullView = Detail(full, 300, 250, 1000, 600);
    const double halfView = Detail(half, 300, 250, 1000, 600);
    EXPECT_LT(halfView, fullView * 0.6) << fullView << " " << halfView;
    // The kill panel's text is drawn over the view at the window's own resolution.
    const double fullText = Detail(full, 40, 30, 480, 100);
    const double halfText = Detail(half, 40, 30, 480, 100);
    EXPECT_NEAR(halfText, fullText, fullText * 0.1);
    // The same scene in the same place: colours agree on the whole.
    EXPECT_TRUE(IsSky(half, 640, 40));
}

}  // namespace
}  // namespace ws::test
