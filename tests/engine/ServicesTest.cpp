// Instantiation, 2D and stay contacts, seeded randomness, addresses and resources.
#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/Resources.h"

namespace ws::test {
namespace {

using Strings = std::vector<std::string>;

// The template adds NeedsChild before it creates Barrel, so Awake finds the child only if waking
// is held back until the whole template has been built.
TEST_F(EngineTest, AnInstantiatedCopyWakesOnlyOnceItIsComplete) {
    struct NeedsChild : Component {
        bool childThereAtAwake = false;
        void Awake() override { childThereAtAwake = gameObject().FindChild("Barrel") != nullptr; }
    };
    runtime.Context().RegisterTemplate("Test/Rifle", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        root.AddComponent<Recorder>("Rifle");
        root.GetRuntime().CreateObject("Barrel", &root).AddComponent<Recorder>("Barrel");
    });
    GameObject* rifle = Resources::Instantiate("Test/Rifle", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(rifle, nullptr);
    // The template sets no name: the copy takes the last part of its path, so Test/Rifle gives
    // Rifle.
    EXPECT_EQ(rifle->name, "Rifle");
    EXPECT_EQ(rifle->transform.Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(rifle->GetComponent<NeedsChild>()->childThereAtAwake);
    // The root gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(Journal(), (Strings{"Rifle.Awake", "Rifle.OnEnable", "Barrel.Awake", "Barrel.OnEnable"}));
    EXPECT_EQ(Resources::Instantiate("Test/Nothing", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "No object template at path Test/Nothing"));
}

// Counts 2D enters and 3D stays in one component: the zone below reads only enters, the area only
// stays.
class Contacts2D : public Component {
  public:
    int enters = 0, stays = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(EngineTest, TwoDimensionalTriggersAndStayContacts) {
    GameObject& zone = runtime.CreateObject("Zone");
    zone.AddComponent<BoxCollider2D>().isTrigger = true;
    auto& zoneContacts = zone.AddComponent<Contacts2D>();
    GameObject& marker = runtime.CreateObject("Marker");
    marker.transform.localPosition = Vec3(5, 0, 0);
    marker.AddComponent<CircleCollider2D>();
    marker.AddComponent<Rigidbody2D>();
    Frames(2);
    EXPECT_EQ(zoneContacts.enters, 0);
    // Moves the marker from outside the zone to inside it, where it remains for all ten frames, so
    // a repeated enter would raise the count above 1.
    marker.transform.localPosition = Vec3(0.5f, 0, 0);
    Frames(10);
    EXPECT_EQ(zoneContacts.enters, 1) << "once, not every step";

    GameObject& area = runtime.CreateObject("Area");
    area.AddComponent<SphereCollider>().isTrigger = true;
    auto& areaContacts = area.AddComponent<Contacts2D>();
    // Neither the area nor the body is given a position, so they overlap from the start, and being
    // kinematic the body is not pulled out by gravity.
    GameObject& body = runtime.CreateObject("Body");
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().isKinematic = true;
    Frames(30);
    // A lower bound shows that the contact repeats without tying the test to an exact number of
    // physics steps in 30 frames.
    EXPECT_GE(areaContacts.stays, 20);
}

TEST_F(EngineTest, TheSameSeedPlaysTheSame) {
    // Builds a new source for each call, so the eight values depend on the seed alone and not on
    // earlier draws.
    auto draw = [](std::uint32_t seed) {
        RandomSource random(seed);
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(random.Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    RandomSource random(3);
    // The upper bound is exclusive: Range(2, 5) may give 2, 3 or 4 but not 5.
    for (int i = 0; i < 200; ++i) {
        const int value = random.Range(2, 5);
        EXPECT_TRUE(value >= 2 && value < 5);
    }
}

TEST_F(EngineTest, OpeningAnAddressIsRecordedAndNotLaunchedHeadless) {
    Application::OpenURL("https://example.invalid/details?id=a b;rm -rf x");
    ASSERT_EQ(runtime.Application().openedAddresses.size(), 1u);
    // The space and the semicolon must come through unchanged, as part of one single address.
    EXPECT_EQ(runtime.Application().openedAddresses[0], "https://example.invalid/details?id=a b;rm -rf x");
    EXPECT_TRUE(log.Contains("Opening address: https://example.invalid/details"));
}

TEST_F(EngineTest, PostedWorkRunsOnTheMainThreadAtTheStartOfTheNextFrame) {
    auto& recorder = runtime.CreateObject("A").AddComponent<Recorder>();
    Frames(1);
    // Starts at -1 because 0 would be a valid update count; -1 can only mean that the callback has
    // not run.
    int updatesWhenRun = -1;
    runtime.Posts().Post([&] { updatesWhenRun = recorder.updates; });
    runtime.Posts().Post([] { throw std::runtime_error("posted failure"); });
    EXPECT_EQ(updatesWhenRun, -1);
    Frames(1);
    // The recorder had one update before the post. Run after this frame's updates, the callback
    // would have read 2.
    EXPECT_EQ(updatesWhenRun, 1) << "before that frame's updates";
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Exception in posted callback: posted failure"));
}

}  // namespace
}  // namespace ws::test
