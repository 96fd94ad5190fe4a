// Rays that share one physics pass (nothing moves between them) answer as rays
// of their own passes do, and what one pass placed is never used by the next.
#include "EngineFixture.h"
#include "engine/Physics.h"

namespace ws::test {
namespace {

class RaysInOnePassTest : public EngineTest {
  protected:
    // A herd of animals in a row ahead, each carrying a head sphere.
    void BuildHerd() {
        GameObject& herd = runtime.CreateObject("Herd");
        herd.transform.localPosition = Vec3(0, 0, 30);
        for (int i = 0; i < 5; ++i) {
            GameObject& animal = runtime.CreateObject("Animal", &herd);
            animal.transform.localPosition = Vec3(-8.0f + 4.0f * static_cast<float>(i), 0, 0);
            GameObject& head = runtime.CreateObject("Head", &animal);
            head.transform.localPosition = Vec3(0, 1, 0);
            heads.push_back(&head.AddComponent<SphereCollider>());
            heads.back()->radius = 0.5f;
        }
    }
    Ray Towards(const Vec3& point) const { return Ray{Vec3(0), glm::normalize(point)}; }

    std::vector<SphereCollider*> heads;
};

TEST_F(RaysInOnePassTest, RaysOfOnePassHitWhatRaysOfTheirOwnPassesHit) {
    BuildHerd();
    const PhysicsWorld& world = runtime.Physics();
    const Vec3 targets[] = {Vec3(-8, 1, 30), Vec3(4, 1, 30), Vec3(2, 1, 30), Vec3(8, 1, 30),
                            Vec3(0, 1, 30),  Vec3(0, 9, 30), Vec3(-4, 1, 30)};
    const std::uint64_t pass = world.NextPass();
    for (const Vec3& target : targets) {
        RaycastHit alone, shared;
        const bool hitAlone = world.Raycast(Towards(target), alone, 100.0f);
        const bool hitShared =
            world.RaycastInPass(Towards(target), shared, 100.0f, 0xFFFFFFFFu, TriggerQuery::Collide, pass);
        ASSERT_EQ(hitShared, hitAlone) << target.x << " " << target.y;
        if (hitAlone) {
            EXPECT_EQ(shared.collider, alone.collider) << target.x;
            EXPECT_FLOAT_EQ(shared.distance, alone.distance) << target.x;
        }
    }
}

TEST_F(RaysInOnePassTest, AMoveBetweenPassesShowsAtTheNextPass) {
    BuildHerd();
    const PhysicsWorld& world = runtime.Physics();
    RaycastHit hit;
    ASSERT_TRUE(world.RaycastInPass(Towards(Vec3(0, 1, 30)), hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Collide,
                                    world.NextPass()));
    EXPECT_EQ(hit.collider, heads[2]);
    // The middle animal walks away between two passes.
    heads[2]->transform().Parent()->localPosition.x = 20.0f;
    const std::uint64_t next = world.NextPass();
    EXPECT_FALSE(
        world.RaycastInPass(Towards(Vec3(0, 1, 30)), hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Collide, next));
    ASSERT_TRUE(
        world.RaycastInPass(Towards(Vec3(20, 1, 30)), hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Collide, next));
    EXPECT_EQ(hit.collider, heads[2]);
    // No pass named: the ray is a query of its own.
    heads[2]->transform().Parent()->localPosition.x = 0.0f;
    ASSERT_TRUE(
        world.RaycastInPass(Towards(Vec3(0, 1, 30)), hit, 100.0f, 0xFFFFFFFFu, TriggerQuery::Collide, 0));
    EXPECT_EQ(hit.collider, heads[2]);
}

}  // namespace
}  // namespace ws::test
