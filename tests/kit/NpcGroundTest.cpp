// Animals at home in a landscape: they walk on its ground, steer round trunks and
// rocks instead of through them, and a corpse settles into the slope it fell on.
#include <cmath>
#include <memory>

#include "KitFixture.h"
#include "engine/HeightField.h"
#include "engine/Input.h"
#include "engine/TerrainCollider.h"

namespace ws::kit::testing {
namespace {

class NpcGroundTest : public KitTest {
  protected:
    // A slope rising 1 m every 4 m along +Z (about 14 degrees), 200 m square.
    void Slope() {
        std::vector<float> heights;
        for (int j = 0; j < 51; ++j)
            for (int i = 0; i < 51; ++i) heights.push_back(static_cast<float>(j) * 1.0f);
        Build([&](GameObject& root) {
            root.name = "Terrain";
            root.AddComponent<TerrainCollider>().field =
                std::make_shared<const HeightField>(51, 51, 4.0f, Vec2(-100.0f, -100.0f), heights);
        });
    }
    static float SlopeHeight(const Vec3& p) { return (p.z + 100.0f) / 4.0f; }

    // A trunk on the cover layer between the animal and where it runs.
    GameObject& Trunk(const Vec3& at, int layer = kCoverLayer) {
        return Build([&](GameObject& root) {
            root.name = "Tree";
            root.transform.localPosition = at;
            GameObject& trunk = runtime.CreateObject("Trunk", &root);
            trunk.layer = layer;
            auto& capsule = trunk.AddComponent<CapsuleCollider>();
            capsule.radius = 0.6f;
            capsule.height = 4.0f;
            capsule.center = Vec3(0, 2, 0);
        });
    }
};

TEST_F(NpcGroundTest, AnAnimalWalksOnTheGroundUpAndDownTheSlope) {
    Slope();
    Player player = MakePlayer(Vec3(0, 0, -90));
    Npc deer = MakeNpc(100.0f, Vec3(0, 0, 10));
    Step(2);
    EXPECT_NEAR(deer.root->transform.Position().y, SlopeHeight(deer.root->transform.Position()), 1e-3f);
    // Startled, it runs off up the slope: every frame it stands on the ground.
    deer.ai->Alert(Vec3(0, 0, -10), true);
    float highest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        const Vec3 at = deer.root->transform.Position();
        ASSERT_NEAR(at.y, SlopeHeight(at), 1e-3f) << "frame " << frame;
        highest = std::max(highest, at.y);
    }
    EXPECT_GT(highest, SlopeHeight(Vec3(0, 0, 10)) + 3.0f);
    (void)player;
}

TEST_F(NpcGroundTest, ThePlayerWalksOnTheGround) {
    Slope();
    Player player = MakePlayer(Vec3(0, 0, 0));
    runtime.Input().FeedKeyDown("W");
    Step(60);
    runtime.Input().FeedKeyUp("W");
    const Vec3 at = player.body->transform.Position();
    EXPECT_GT(at.z, 1.0f);
    EXPECT_NEAR(at.y, SlopeHeight(at), 1e-3f);
}

struct SteerCase {
    const char* what;
    int layer;
    bool steers;
};

class NpcSteerTest : public NpcGroundTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(NpcSteerTest, AFleeingAnimalRunsRoundATrunkInItsWay) {
    const SteerCase c = GetParam();
    Player player = MakePlayer(Vec3(0, 0, -60));
    Npc deer = MakeNpc(100.0f, Vec3(0, 0, 0));
    Trunk(Vec3(0, 0, 6), c.layer);
    Step(2);
    deer.ai->Alert(Vec3(0, 0, -5), true);  // it runs straight along +Z, at the trunk
    float closest = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const Vec3 at = deer.root->transform.Position();
        closest = std::min(closest, std::hypot(at.x, at.z - 6.0f));
    }
    EXPECT_GT(deer.root->transform.Position().z, 10.0f) << c.what;  // it got past
    if (c.steers)
        EXPECT_GT(closest, 0.6f) << c.what;  // never inside the trunk
    else
        EXPECT_LT(closest, 0.3f) << c.what;  // straight through what it does not steer round
    (void)player;
}

INSTANTIATE_TEST_SUITE_P(Layers, NpcSteerTest,
                         ::testing::Values(SteerCase{"a tree trunk", kCoverLayer, true},
                                           SteerCase{"a rock among the small props", kSmallPropsLayer, true},
                                           SteerCase{"a collider on another layer", 0, false}));

TEST_F(NpcGroundTest, ACorpseLiesOnTheSlope) {
    Slope();
    Player player = MakePlayer(Vec3(0, 0, -90));
    Npc deer = MakeNpc(100.0f, Vec3(0, 0, 10));
    Step(2);
    deer.ai->Die();
    const Vec3 up = deer.root->transform.Rotation() * Vec3(0, 1, 0);
    const Vec3 slopeNormal = glm::normalize(Vec3(0.0f, 4.0f, -1.0f));
    EXPECT_GT(glm::dot(up, slopeNormal), 0.999f);
    EXPECT_NEAR(deer.root->transform.Position().y, SlopeHeight(deer.root->transform.Position()), 1e-3f);
    (void)player;
}

}  // namespace
}  // namespace ws::kit::testing
