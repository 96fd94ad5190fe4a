// The physics world keeps each collider's body and world shape between queries;
// every change that matters must show at the next query or step.
#include "EngineFixture.h"
#include "engine/Physics.h"

namespace ws::test {
namespace {

// One edit to the scene and the ray distance expected after it. The callback gets both the parent
// and the child's collider, so a case can change the collider itself or only something above it. A
// distance of exactly 0 would still count as a hit.
struct ShapeChange {
    const char* name;
    void (*change)(GameObject& parent, SphereCollider& sphere);
    float distance;  // along the ray, after the change; < 0: missed
};

// EngineTest supplies a runtime for each case and WithParamInterface supplies the case, so no
// shape cached by one case reaches the next.
class ShapeCacheTest : public EngineTest, public ::testing::WithParamInterface<ShapeChange> {};

// The sphere starts at z = 10 with radius 1, so the ray from the origin meets it at 9. That first
// raycast has to come before the change: without it the shape would first be built from the new
// values and a stale cache could not show.
TEST_P(ShapeCacheTest, ARayAfterAChangeSeesTheNewShape) {
    GameObject& parent = runtime.CreateObject("Parent");
    parent.transform.localPosition = Vec3(0, 0, 10);
    GameObject& child = runtime.CreateObject("Child", &parent);
    auto& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 1.0f;
    const Ray ray{Vec3(0), Vec3(0, 0, 1)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));  // the shape is cached now
    ASSERT_NEAR(hit.distance, 9.0f, 1e-4f);
    GetParam().change(parent, sphere);
    const bool found = Physics::Raycast(ray, hit, 100.0f);
    ASSERT_EQ(found, GetParam().distance >= 0.0f);
    if (found) {
        EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
    }
}

// Distances are centre minus radius along z: parentMoved gives 20 - 1 = 19, ownMoved 10 - 5 - 1 =
// 4, parentScaled 10 - 2 = 8 because scale grows the radius, and centerShifted 10 + 2 - 1 = 11.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeCacheTest,
    ::testing::Values(
        ShapeChange{"parentMoved", [](GameObject& p, SphereCollider&) { p.transform.localPosition.z = 20; },
                    19.0f},
        ShapeChange{"parentMovedAside",
                    [](GameObject& p, SphereCollider&) { p.transform.localPosition.x = 5; }, -1},
        ShapeChange{"ownMoved",
                    [](GameObject&, SphereCollider& s) { s.transform().localPosition = Vec3(0, 0, -5); },
                    4.0f},
        ShapeChange{"parentScaled",
                    [](GameObject& p, SphereCollider&) { p.transform.localScale = Vec3(2.0f); }, 8.0f},
        ShapeChange{"parentTurned",
                    [](GameObject& p, SphereCollider& s) {
                        // The offset makes the turn visible: a half turn carries the child from z
                        // = 13 to z = 7, so the ray hits at 6. A child at the parent's origin
                        // would stay where it was.
                        s.transform().localPosition = Vec3(0, 0, 3);
                        p.transform.localRotation = EulerDegrees(Vec3(0, 180, 0));
                    },
                    6.0f},
        ShapeChange{"radiusGrown", [](GameObject&, SphereCollider& s) { s.radius = 2.0f; }, 8.0f},
        ShapeChange{"centerShifted", [](GameObject&, SphereCollider& s) { s.center = Vec3(0, 0, 2); }, 11.0f},
        ShapeChange{"reparented",
                    [](GameObject& p, SphereCollider& s) {
                        // Passing false keeps the local position, which is zero, so the sphere
                        // lands around the ray's own origin. A ray starting inside it is expected
                        // to miss.
                        s.gameObject().SetParent(nullptr, false);
                        (void)p;
                    },
                    -1}),
    [](const auto& info) { return std::string(info.param.name); });

class Contacts : public Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
};

// Two colliders overlap from the start; neither has a body until the test gives one.
class BodyCacheTest : public EngineTest {
  protected:
    // The objects are created by the member initializers below before this body runs, so both can
    // be used here.
    BodyCacheTest() {
        zone.AddComponent<SphereCollider>().isTrigger = true;
        log_ = &zone.AddComponent<Contacts>();
        visitor.transform.localPosition = Vec3(0.5f, 0, 0);
        visitor.AddComponent<SphereCollider>();
    }
    std::vector<std::string>& events() { return log_->events; }

    GameObject& zone = runtime.CreateObject("Zone");
    GameObject& visitor = runtime.CreateObject("Visitor");
    Contacts* log_ = nullptr;
};

// The first frames run with no body anywhere, so the overlap must stay silent. The body then
// appears on the visitor's parent, not on the collider's own object.
TEST_F(BodyCacheTest, ABodyAddedLaterOnAParentCountsAtTheNextStep) {
    GameObject& carrier = runtime.CreateObject("Carrier");
    visitor.SetParent(&carrier, true);
    Frames(5);
    EXPECT_TRUE(events().empty());
    carrier.AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_EQ(events(), std::vector<std::string>{"enter Visitor"});
}

// The carrier has a body but no collider, so it touches nothing by itself. Contacts change only
// when the visitor comes under it, and end when the body goes, although both colliders still
// exist.
TEST_F(BodyCacheTest, MovingUnderABodyOrLosingItChangesContacts) {
    GameObject& carrier = runtime.CreateObject("Carrier");
    auto& body = carrier.AddComponent<Rigidbody>();
    Frames(3);
    EXPECT_TRUE(events().empty());
    visitor.SetParent(&carrier, true);
    Frames(2);
    EXPECT_EQ(events(), std::vector<std::string>{"enter Visitor"});
    runtime.Destroy(body);
    Frames(3);
    EXPECT_EQ(events(), (std::vector<std::string>{"enter Visitor", "exit Visitor"}));
}

}  // namespace
}  // namespace ws::test
