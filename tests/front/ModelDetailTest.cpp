// How large an animal counts on screen when its detail is chosen: through the scope
// it counts at the size the open view would give it, so the zoom never draws the
// herd finer (and dearer) than the open view does.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "front/WorldDrawer.h"

namespace ws::front {
namespace {

struct DetailCase {
    const char* what;
    float fieldOfView;
    bool scoped;
    float pixelsPerUnit;  // of a 720-pixel-high view
};

TEST(ModelDetail, TheScopeChoosesDetailAsTheOpenViewWouldAndOtherCamerasByTheirOwnView) {
    Runtime runtime;
    Camera& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    const DetailCase cases[] = {
        {"the open view", 60.0f, false, 623.54f},
        {"the scope at 4x", 15.0f, true, 623.54f},
        {"a scope wider than the open view", 90.0f, true, 360.0f},
        {"a narrow camera without the scope", 15.0f, false, 2734.47f},
    };
    for (const DetailCase& c : cases) {
        camera.fieldOfView = c.fieldOfView;
        camera.scopeMask = c.scoped;
        EXPECT_NEAR(WorldDrawer::DetailPixelsPerUnit(camera, 720), c.pixelsPerUnit, 0.05f) << c.what;
    }
}

}  // namespace
}  // namespace ws::front
