// The soft patch under an object: sized from the body it is given, lying on the
// ground under the object and turned to its slope with each corner on the ground,
// shrinking and fading as the object rises, and spreading wider under a body posed
// dead.
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/HeightField.h"
#include "engine/Physics.h"
#include "engine/TerrainCollider.h"

namespace ws::test {
namespace {

class BlobShadowTest : public EngineTest {
  protected:
    // Ground rising 1 m in 4 along +X (a 14 degree slope), 100 m square round the origin.
    void Slope() {
        std::vector<float> heights;
        for (int j = 0; j < 51; ++j)
            for (int i = 0; i < 51; ++i) heights.push_back(static_cast<float>(i - 25) * 2.0f * 0.25f);
        GameObject& object = runtime.CreateObject("Terrain");
        object.AddComponent<TerrainCollider>().field =
            std::make_shared<const HeightField>(51, 51, 2.0f, Vec2(-50.0f, -50.0f), std::move(heights));
    }
    // A body 1 m wide and 3 m long, facing yaw degrees, `above` metres over the ground at (x, z).
    BlobShadow& Body(float x, float z, float above, float yaw = 0.0f) {
        GameObject& object = runtime.CreateObject("Body");
        object.transform.localPosition = Vec3(x, x * 0.25f + above, z);
        object.transform.SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
        return BlobShadow::Add(object, 1.0f, 3.0f);
    }
    BlobFootprint Footprint(const BlobShadow& shadow) {
        BlobFootprint out;
        EXPECT_TRUE(shadow.Footprint(runtime.Physics(), out));
        return out;
    }
};

TEST_F(BlobShadowTest, ItsSizeFollowsTheBodyAndABadSizeIsRefused) {
    struct Case {
        float width, length;
        float radius, elongation;
    };
    // A little larger than the body; long along the forward, and never a sliver.
    for (const Case c :
         {Case{1.0f, 1.0f, 0.75f, 1.0f}, Case{0.42f, 1.3f, 0.315f, 1.3f / 0.42f},
          Case{0.5f, 10.0f, 0.375f, BlobShadow::kMaxElongation},
          Case{2.5f, 0.4f, 1.875f,
               0.4f / 2.5f > BlobShadow::kMinElongation ? 0.4f / 2.5f : BlobShadow::kMinElongation}}) {
        GameObject& object = runtime.CreateObject("Thing");
        const BlobShadow& shadow = BlobShadow::Add(object, c.width, c.length);
        EXPECT_NEAR(shadow.radius, c.radius, 1e-5f) << c.width << " x " << c.length;
        EXPECT_NEAR(shadow.elongation, c.elongation, 1e-5f) << c.width << " x " << c.length;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const auto& [width, length] :
         {std::pair{0.0f, 1.0f}, std::pair{1.0f, -2.0f}, std::pair{nan, 1.0f}, std::pair{1.0f, inf}}) {
        GameObject& object = runtime.CreateObject("Bad");
        EXPECT_THROW(BlobShadow::Add(object, width, length), std::invalid_argument)
            << width << " x " << length;
        EXPECT_EQ(object.GetComponent<BlobShadow>(), nullptr);
    }
}

TEST_F(BlobShadowTest, ItLiesOnTheSlopeUnderTheObjectWithEveryCornerOnTheGround) {
    Slope();
    // Facing across the slope and up it: the patch's length follows the body either way.
    for (const float yaw : {0.0f, 90.0f, 30.0f}) {
        const BlobShadow& shadow = Body(6.0f, 4.0f, 0.0f, yaw);
        runtime.Step(1.0 / 60.0);
        const BlobFootprint patch = Footprint(shadow);
        EXPECT_NEAR(patch.center.x, 6.0f, 1e-3f);
        EXPECT_NEAR(patch.center.z, 4.0f, 1e-3f);
        EXPECT_NEAR(patch.center.y, 1.5f, 0.06f) << "on the ground under the body, a little above it";
        EXPECT_GT(patch.center.y, 1.5f);
        const Vec3 slopeNormal = glm::normalize(Vec3(-0.25f, 1.0f, 0.0f));
        EXPECT_GT(glm::dot(patch.normal, slopeNormal), 0.999f) << yaw;
        EXPECT_NEAR(glm::dot(patch.along, patch.normal), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(patch.across, patch.normal), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(patch.across), 0.75f, 1e-3f);
        EXPECT_NEAR(glm::length(patch.along), 2.25f, 1e-3f);
        // Along the body's forward, seen from above.
        const Vec3 forward = shadow.transform().Forward();
        const Vec2 flatAlong = glm::normalize(Vec2(patch.along.x, patch.along.z));
        EXPECT_GT(std::abs(glm::dot(flatAlong, glm::normalize(Vec2(forward.x, forward.z)))), 0.99f) << yaw;
        for (const Vec3& corner : patch.corners) {
            const float ground = corner.x * 0.25f;
            EXPECT_GT(corner.y, ground) << "corner under the ground, yaw " << yaw;
            EXPECT_LT(corner.y, ground + 0.08f) << "corner in the air, yaw " << yaw;
        }
        EXPECT_NEAR(patch.strength, 1.0f, 1e-5f);
        EXPECT_GE(patch.extent, glm::length(patch.along));
    }
}

TEST_F(BlobShadowTest, ALeapShrinksAndFadesItAndHighEnoughNothingIsLeft) {
    Slope();
    struct Case {
        float above, strength, halfWidth;
        bool left;
    };
    // fadeHeight 3 m: the strength falls with the square of what is left of it.
    for (const Case c :
         {Case{-0.2f, 1.0f, 0.75f, true}, Case{0.0f, 1.0f, 0.75f, true}, Case{1.5f, 0.25f, 0.6f, true},
          Case{2.7f, 0.01f, 0.48f, true}, Case{3.0f, 0.0f, 0.0f, false}, Case{10.0f, 0.0f, 0.0f, false}}) {
        BlobShadow& shadow = Body(-8.0f, 2.0f, c.above);
        runtime.Step(1.0 / 60.0);
        BlobFootprint patch;
        ASSERT_EQ(shadow.Footprint(runtime.Physics(), patch), c.left) << c.above;
        if (!c.left) continue;
        EXPECT_NEAR(patch.strength, c.strength, 1e-3f) << c.above;
        EXPECT_NEAR(glm::length(patch.across), c.halfWidth, 1e-3f) << c.above;
        EXPECT_NEAR(patch.center.y, -2.0f, 0.06f) << "still on the ground, " << c.above;
        shadow.gameObject().SetActive(false);
    }
}

TEST_F(BlobShadowTest, ABodyPosedDeadLiesOnItsSideAndItsPatchSpreads) {
    GameObject& root = runtime.CreateObject("Animal");
    auto& animator = root.AddComponent<Animator>();
    root.AddComponent<PoseMap>().Set(Pose::Dead, {.parameter = "Dead"});
    // The patch is on a child model, as a template may hang it; the pose is the parent's.
    GameObject& model = runtime.CreateObject("Model", &root);
    const BlobShadow& shadow = BlobShadow::Add(model, 1.0f, 3.0f);
    runtime.Step(1.0 / 60.0);
    const BlobFootprint standing = Footprint(shadow);
    EXPECT_FALSE(shadow.Lying());
    animator.SetBool("Dead", true);
    EXPECT_TRUE(shadow.Lying());
    const BlobFootprint lying = Footprint(shadow);
    EXPECT_NEAR(glm::length(lying.across), glm::length(standing.across) * 1.5f, 1e-4f);
    EXPECT_NEAR(glm::length(lying.along), glm::length(standing.along), 1e-4f);
    EXPECT_NEAR(lying.strength, 1.0f, 1e-5f) << "a corpse keeps its patch";
    // A round patch spreads no wider than it is long.
    GameObject& round = runtime.CreateObject("Round", &root);
    const BlobShadow& roundShadow = BlobShadow::Add(round, 1.0f, 1.0f);
    const BlobFootprint roundLying = Footprint(roundShadow);
    EXPECT_NEAR(glm::length(roundLying.across), glm::length(roundLying.along), 1e-4f);
}

}  // namespace
}  // namespace ws::test
