// Buttons and named operations; ray casts and contacts.
#include "EngineFixture.h"
#include "engine/Physics.h"
#include "engine/Ui.h"

namespace ws::test {
namespace {

// Exercises buttons that call operations by name, messages sent to an object's components, ray
// casts against colliders, and contacts between bodies. Small recording components append a line
// of text for each call or contact, so a test can compare both what happened and in which order.
// Ray casts are asked directly, without running a frame, while contacts appear only as frames move
// the bodies. The objects are found through the running fixture, so every test sets up its own
// scene.
class Panel : public Component {
  public:
    std::vector<std::string> calls;
    // Binding takes methods with and without an argument; a name must be bound here before a
    // button or message can reach it.
    Panel() {
        Bind("OnNext", &Panel::OnNext);
        Bind("Open", &Panel::Open);
    }
    void OnNext() { calls.push_back("OnNext"); }
    void Open(int level) { calls.push_back("Open " + std::to_string(level)); }
};

TEST_F(EngineTest, AButtonRunsItsBindingsOnlyWhenActiveAndInteractable) {
    auto& panel = runtime.CreateObject("Panel").AddComponent<Panel>();
    auto& button = runtime.CreateObject("Next").AddComponent<Button>();
    button.onClick.AddBinding(panel, "OnNext");
    // The 3 is stored with the binding and handed over at each press, which gives "Open 3" in the
    // record.
    button.onClick.AddBinding(panel, "Open", 3);
    EXPECT_TRUE(button.Press());
    button.interactable = false;
    EXPECT_FALSE(button.Press());
    button.interactable = true;
    // The button itself stays interactable here, so only its inactive object can refuse the press.
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Press());
    // One press out of three got through, and its bindings ran in the order they were added.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"OnNext", "Open 3"}));
}

TEST_F(EngineTest, ABindingToADestroyedObjectIsReportedAndTheOthersRun) {
    auto& gone = runtime.CreateObject("Gone").AddComponent<Panel>();
    auto& kept = runtime.CreateObject("Kept").AddComponent<Panel>();
    auto& button = runtime.CreateObject("B").AddComponent<Button>();
    button.onClick.AddBinding(gone, "OnNext");
    button.onClick.AddBinding(kept, "OnNext");
    runtime.Destroy(gone.gameObject());
    // Lets the destruction finish, so that the button holds a binding whose target is gone. The
    // reference to that panel must not be used from here on.
    Frames(1);
    button.Press();
    // The failing binding comes first, so this shows that it does not stop the ones after it.
    EXPECT_EQ(kept.calls.size(), 1u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "MissingReferenceException"));
}

TEST_F(EngineTest, SendMessageReachesEveryComponentWithTheOperation) {
    GameObject& object = runtime.CreateObject("Animal");
    auto& first = object.AddComponent<Panel>();
    auto& second = object.AddComponent<Panel>();
    EXPECT_TRUE(object.SendMessage("Open", 7));
    // The result tells whether some component took the message; an unknown name gives false.
    EXPECT_FALSE(object.SendMessage("NoSuchOperation"));
    EXPECT_EQ(first.calls, std::vector<std::string>{"Open 7"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"Open 7"});
}

struct RayCase {
    const char* name;
    int shape;  // 0 sphere, 1 box, 2 capsule
    Vec3 origin;
    bool hits;
    // Checked only for rays that hit; the others carry 0 as a filler.
    float distance;
};

class RaycastTest : public EngineTest, public ::testing::WithParamInterface<RayCase> {};

// The target is centred at (0, 1, 10) and rays run along z, so a front surface one unit before the
// centre gives 10 - 1 = 9. The missed sphere is passed 1.5 from its centre, beyond its radius of
// 1. A ray that starts inside the sphere reports no hit.
TEST_P(RaycastTest, HitsEachShapeAtItsSurface) {
    const RayCase& c = GetParam();
    GameObject& target = runtime.CreateObject("Target");
    target.transform.localPosition = Vec3(0, 1, 10);
    if (c.shape == 0) target.AddComponent<SphereCollider>().radius = 1.0f;
    if (c.shape == 1) target.AddComponent<BoxCollider>().size = Vec3(2.0f);
    if (c.shape == 2) {
        auto& capsule = target.AddComponent<CapsuleCollider>();
        capsule.radius = 1.0f;
        // The upper ray passes 3.2 above the centre, more than half the height plus the radius, 2
        // + 1 = 3, so it clears the top.
        capsule.height = 4.0f;
    }
    RaycastHit hit;
    const bool found = Physics::Raycast(Ray{c.origin, Vec3(0, 0, 1)}, hit, 100.0f);
    EXPECT_EQ(found, c.hits);
    if (c.hits) {
        // Stops the test here if no collider was filled in, since the next checks read through the
        // pointer.
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject().name, "Target");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastTest,
                         ::testing::Values(RayCase{"sphere", 0, Vec3(0, 1, 0), true, 9.0f},
                                           RayCase{"sphereMissed", 0, Vec3(0, 2.5f, 0), false, 0},
                                           RayCase{"box", 1, Vec3(0.5f, 1.5f, 0), true, 9.0f},
                                           RayCase{"capsuleSide", 2, Vec3(0, 2.0f, 0), true, 9.0f},
                                           RayCase{"capsuleAboveTop", 2, Vec3(0, 4.2f, 0), false, 0},
                                           RayCase{"fromInside", 0, Vec3(0, 1, 10), false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RaysSkipInactiveObjectsTriggersOnRequestAndMaskedLayers) {
    GameObject& zone = runtime.CreateObject("Zone");
    zone.transform.localPosition = Vec3(0, 0, 5);
    zone.AddComponent<SphereCollider>().isTrigger = true;
    GameObject& wall = runtime.CreateObject("Wall");
    wall.transform.localPosition = Vec3(0, 0, 10);
    wall.layer = 3;
    wall.AddComponent<BoxCollider>();
    RaycastHit hit;
    const Ray ray{Vec3(0), Vec3(0, 0, 1)};
    // The default query counts triggers, and the zone at 5 is nearer than the wall at 10.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    // Clearing bit 3 leaves out the wall's layer, and the zone is already ignored as a trigger, so
    // nothing remains to hit.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100.0f, ~(1u << 3), TriggerQuery::Ignore));
    wall.SetActive(false);
    // All layers are back in the mask, so the miss comes from the inactive wall alone.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Ignore));
}

class ContactLog : public Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override { events.push_back("hit " + c.gameObject->name); }
};

TEST_F(EngineTest, MovingBodiesRaiseTriggerEnterExitAndCollisions) {
    GameObject& zone = runtime.CreateObject("Zone");
    zone.transform.localPosition = Vec3(0, 0, 5);
    zone.AddComponent<BoxCollider>().isTrigger = true;
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& rock = runtime.CreateObject("Rock");
    rock.transform.localPosition = Vec3(0, 0, 12);
    rock.AddComponent<SphereCollider>();
    GameObject& ball = runtime.CreateObject("Ball");
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    // Only the ball has a body, yet the zone is told of the contact as well.
    ball.AddComponent<Rigidbody>().velocity = Vec3(0, 0, 10);
    auto& ballLog = ball.AddComponent<ContactLog>();
    // Ninety frames are 1.5 s, enough for 15 units at this speed: through the zone at 5 and on to
    // the rock at 12.
    Frames(90);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    // More contacts may follow the first three, so only a minimum is asked; it also guards the
    // indexing below.
    ASSERT_GE(ballLog.events.size(), 3u);
    EXPECT_EQ(ballLog.events[0], "enter Zone");
    EXPECT_EQ(ballLog.events[1], "exit Zone");
    EXPECT_EQ(ballLog.events[2], "hit Rock");
}

TEST_F(EngineTest, IgnoredPairsRaiseNoContacts) {
    GameObject& a = runtime.CreateObject("A");
    auto& colliderA = a.AddComponent<SphereCollider>();
    a.AddComponent<Rigidbody>();
    auto& logA = a.AddComponent<ContactLog>();
    GameObject& b = runtime.CreateObject("B");
    auto& colliderB = b.AddComponent<SphereCollider>();
    // Neither object has been moved, so the spheres overlap from the start. The pair has to be
    // ignored before the first frame, or that frame could already report a contact.
    Physics::IgnoreCollision(colliderA, colliderB);
    Frames(5);
    EXPECT_TRUE(logA.events.empty());
}

}  // namespace
}  // namespace ws::test
