// The scoped view over the camera drawn before it: a view over one that only
// cleared to black keeps those pixels instead of clearing again, and any other
// picture below (a colour, models) is still cleared away.
#include <cmath>

#include "front/FrontFixture.h"

namespace ws::test {
namespace {

constexpr int kMarkerLayer = 8;

bool IsRed(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return c[0] > 90 && c[1] * 2 < c[0] && c[2] * 2 < c[0];
}

class ScopedViewTest : public FrontTest {
  protected:
    // The main camera scoped in a viewport short of the window's top, over a
    // backdrop camera drawn first where it stands.
    Camera& Scoped() {
        Camera* main = TestSceneParts::MainCamera();
        main->cullingMask = ~(1u << kMarkerLayer);
        main->scopeMask = true;
        main->fieldOfView = 20.0f;
        main->rect = ViewportRect{0.0f, 0.0f, 1.0f, 0.9f};
        GameObject& object = runtime->CreateObject("Backdrop");
        object.transform.localPosition = main->transform().Position();
        object.transform.localRotation = main->transform().Rotation();
        auto& backdrop = object.AddComponent<Camera>();
        backdrop.depth = main->depth - 1.0f;
        backdrop.clearFlags = CameraClearFlags::SolidColor;
        backdrop.farClipPlane = main->farClipPlane;
        // A red wall straight ahead that only the backdrop could show.
        GameObject& wall = runtime->CreateObject("RedWall");
        wall.layer = kMarkerLayer;
        wall.transform.localPosition = Vec3(0.0f, 1.7f - 6.0f * std::tan(glm::radians(5.0f)), 6.0f);
        wall.transform.localScale = Vec3(40.0f, 40.0f, 0.2f);
        auto& mesh = wall.AddComponent<MeshRenderer>();
        mesh.mesh = "cube";
        mesh.material->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
        return backdrop;
    }
};

TEST_F(ScopedViewTest, WhatTheCameraBelowLeftIsKeptOnlyWhenItIsTheBlackClear) {
    Camera& backdrop = Scoped();
    struct Case {
        const char* what;
        Color background;
        std::uint32_t mask;
        bool topStripBlack;
    };
    const Case cases[] = {
        {"black, nothing drawn", Color{0, 0, 0, 1}, 0u, true},
        {"magenta, nothing drawn", Color{1, 0, 1, 1}, 0u, false},
        {"black under a red wall", Color{0, 0, 0, 1}, 1u << kMarkerLayer, false},
    };
    for (const Case& c : cases) {
        backdrop.backgroundColor = c.background;
        backdrop.cullingMask = c.mask;
        Frames(3);
        const Picture picture = Capture();
        Keep(std::string("scoped-over-") + c.what);
        ASSERT_TRUE(frontEnd->LastWorld().scoped) << c.what;
        const int cx = picture.width / 2, cy = picture.height * 11 / 20;
        // Inside the scope's viewport, around the glass: black whatever lay below.
        EXPECT_TRUE(picture.IsBlack(3, picture.height - 3)) << c.what;
        EXPECT_TRUE(picture.IsBlack(picture.width - 3, picture.height / 2)) << c.what;
        // Through the glass: the scoped camera's own picture, never the wall below.
        EXPECT_FALSE(picture.IsBlack(cx + 40, cy - 40)) << c.what;
        EXPECT_FALSE(IsRed(picture, cx + 40, cy - 40)) << c.what;
        EXPECT_FALSE(IsRed(picture, cx - 40, cy + 40)) << c.what;
        // Above the viewport the backdrop's own picture stays.
        EXPECT_EQ(picture.IsBlack(picture.width / 2, 3), c.topStripBlack) << c.what;
    }
}

}  // namespace
}  // namespace ws::test
