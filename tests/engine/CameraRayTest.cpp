// A camera keeps its world pose between rays through its view; any change up its
// chain, or of its field of view, shows in the very next ray, which must match the
// ray of a camera that never kept anything.
#include "EngineFixture.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"

namespace ws::test {
namespace {

struct Rig {
    GameObject* ground;  // a player's body...
    GameObject* body;    // ...its head...
    GameObject* other;   // ...and another carrier
    Camera* camera;
};

struct CameraChange {
    const char* name;
    void (*change)(Rig& rig);
};

class CameraRayTest : public EngineTest, public ::testing::WithParamInterface<CameraChange> {};

TEST_P(CameraRayTest, AChangeShowsInTheNextRay) {
    Rig rig;
    rig.ground = &runtime.CreateObject("Body");
    rig.ground->transform.localPosition = Vec3(1, 0, 2);
    rig.body = &runtime.CreateObject("Head", rig.ground);
    rig.body->transform.localPosition = Vec3(0, 1.7f, 0);
    rig.other = &runtime.CreateObject("Other");
    rig.other->transform.localPosition = Vec3(-5, 3, 9);
    GameObject& eye = runtime.CreateObject("Eye", rig.body);
    eye.transform.localRotation = glm::angleAxis(0.3f, Vec3(0, 1, 0));
    rig.camera = &eye.AddComponent<Camera>();
    const Vec3 points[] = {Vec3(0.5f, 0.5f, 0), Vec3(0, 0, 0), Vec3(1, 0.3f, 0), Vec3(0.2f, 1, 0)};
    for (const Vec3& point : points) (void)rig.camera->ViewportPointToRay(point);

    GetParam().change(rig);

    // A camera built now, in the same place, has nothing kept.
    GameObject& twinObject = runtime.CreateObject("Twin", eye.Parent());
    twinObject.transform.localPosition = eye.transform.localPosition;
    twinObject.transform.localRotation = eye.transform.localRotation;
    twinObject.transform.localScale = eye.transform.localScale;
    Camera& twin = twinObject.AddComponent<Camera>();
    twin.fieldOfView = rig.camera->fieldOfView;
    twin.orthographic = rig.camera->orthographic;
    twin.orthographicSize = rig.camera->orthographicSize;
    for (const Vec3& point : points) {
        const Ray kept = rig.camera->ViewportPointToRay(point);
        const Ray fresh = twin.ViewportPointToRay(point);
        EXPECT_EQ(kept.origin, fresh.origin) << point.x << " " << point.y;
        EXPECT_EQ(kept.direction, fresh.direction) << point.x << " " << point.y;
    }
}

// Rays of one physics pass, with nothing moving inside it, are the rays asked for
// one at a time; a move before the next pass shows in it.
TEST_F(EngineTest, CameraRaysOfOnePassAreTheRaysOfNone) {
    GameObject& body = runtime.CreateObject("Body");
    GameObject& eye = runtime.CreateObject("Eye", &body);
    eye.transform.localPosition = Vec3(0, 1.7f, 0);
    const Camera& camera = eye.AddComponent<Camera>();
    const PhysicsWorld& world = runtime.Physics();
    for (int step = 0; step < 3; ++step) {
        body.transform.localPosition.z += 2.0f;
        body.transform.localRotation = glm::angleAxis(0.4f * static_cast<float>(step), Vec3(0, 1, 0));
        const std::uint64_t pass = world.NextPass();
        for (const float x : {0.0f, 0.3f, 0.5f, 1.0f}) {
            const Ray inPass = camera.ViewportPointToRay(Vec3(x, 0.5f, 0), pass);
            const Ray alone = camera.ViewportPointToRay(Vec3(x, 0.5f, 0));
            EXPECT_EQ(inPass.origin, alone.origin) << step << " " << x;
            EXPECT_EQ(inPass.direction, alone.direction) << step << " " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraRayTest,
    ::testing::Values(
        CameraChange{"Nothing", [](Rig&) {}},
        CameraChange{"BodyWalks", [](Rig& rig) { rig.ground->transform.localPosition.x += 0.5f; }},
        CameraChange{
            "BodyTurns",
            [](Rig& rig) { rig.ground->transform.localRotation = glm::angleAxis(1.1f, Vec3(0, 1, 0)); }},
        CameraChange{
            "HeadNods",
            [](Rig& rig) { rig.body->transform.localRotation = glm::angleAxis(0.2f, Vec3(1, 0, 0)); }},
        CameraChange{"BodyGrows", [](Rig& rig) { rig.ground->transform.localScale = Vec3(2.0f); }},
        CameraChange{
            "EyeTurns",
            [](Rig& rig) { rig.camera->transform().localRotation = glm::angleAxis(-0.4f, Vec3(0, 1, 0)); }},
        CameraChange{"Zooms", [](Rig& rig) { rig.camera->fieldOfView = 12.0f; }},
        CameraChange{"GoesFlat",
                     [](Rig& rig) {
                         rig.camera->orthographic = true;
                         rig.camera->orthographicSize = 3.0f;
                     }},
        CameraChange{"MovesToAnotherCarrier",
                     [](Rig& rig) { rig.camera->gameObject().SetParent(rig.other); }}),
    [](const ::testing::TestParamInfo<CameraChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
