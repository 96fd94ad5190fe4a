// The contact pass leaves out the colliders without a body whose group lies far from
// every body: a shape just touching a body must still meet it, however it is carried.
#include "EngineFixture.h"
#include "engine/Physics.h"

namespace ws::test {
namespace {

class TouchLog : public Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
};

struct EdgeCase {
    const char* name;
    // The static sphere: carried by a parent at parentAt (turned, scaled), or standing alone.
    bool carried;
    Vec3 parentAt;
    float parentTurn, parentScale;
    Vec3 childAt;  // the child's place in its parent, or the lone sphere's place
    float gap;     // along x from the body's surface to the sphere's surface, in world units
};

class ContactEdge : public EngineTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ContactEdge, AStaticShapeJustTouchingABodyMeetsItAndOneJustApartDoesNot) {
    const EdgeCase& c = GetParam();
    constexpr float kBodyRadius = 0.5f, kRadius = 0.4f;
    // Other statics of the group far off, so the group's sphere is large and off-centre.
    GameObject* parent = nullptr;
    if (c.carried) {
        parent = &runtime.CreateObject("Carrier");
        parent->transform.localPosition = c.parentAt;
        parent->transform.localRotation = glm::angleAxis(glm::radians(c.parentTurn), Vec3(0, 1, 0));
        parent->transform.localScale = Vec3(c.parentScale);
        GameObject& far = runtime.CreateObject("Far", parent);
        far.transform.localPosition = Vec3(-12.0f, 0.0f, 9.0f);
        far.AddComponent<SphereCollider>();
    }
    GameObject& rock = runtime.CreateObject("Rock", parent);
    rock.transform.localPosition = c.childAt;
    auto& sphere = rock.AddComponent<SphereCollider>();
    sphere.radius = kRadius / (c.carried ? c.parentScale : 1.0f);
    // The body, a kinematic trigger, placed so the gap along x is as the case says.
    const Vec3 rockAt = rock.transform.Position();
    GameObject& body = runtime.CreateObject("Body");
    body.transform.localPosition = rockAt - Vec3(kBodyRadius + kRadius + c.gap, 0.0f, 0.0f);
    auto& bodySphere = body.AddComponent<SphereCollider>();
    bodySphere.radius = kBodyRadius;
    bodySphere.isTrigger = true;
    body.AddComponent<Rigidbody>().isKinematic = true;
    auto& log = body.AddComponent<TouchLog>();
    Frames(3);
    const bool touching = c.gap <= 0.0f;
    EXPECT_EQ(!log.events.empty(), touching) << c.name;
    if (touching && !log.events.empty()) {
        EXPECT_EQ(log.events.front(), "enter Rock");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, ContactEdge,
    ::testing::Values(
        EdgeCase{"AloneTouching", false, Vec3(0), 0, 1, Vec3(40, 0, -7), -0.01f},
        EdgeCase{"AloneApart", false, Vec3(0), 0, 1, Vec3(40, 0, -7), 0.05f},
        EdgeCase{"CarriedTouching", true, Vec3(30, 0, 20), 0, 1, Vec3(3, 0, 0), -0.01f},
        EdgeCase{"CarriedApart", true, Vec3(30, 0, 20), 0, 1, Vec3(3, 0, 0), 0.05f},
        EdgeCase{"TurnedAndScaledTouching", true, Vec3(-25, 1, 60), 130, 2.5f, Vec3(2, 0.5f, -1), -0.01f},
        EdgeCase{"TurnedAndScaledApart", true, Vec3(-25, 1, 60), 130, 2.5f, Vec3(2, 0.5f, -1), 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
