// Many rays in one pass over a field of many groups look only at the groups near
// their line. Whatever they skip, each must answer exactly as a plain test of every
// collider in turn does: the same collider at the same distance, the nearest kept
// and of equal ones the last, triggers and layers honoured, inactive colliders
// skipped, and a field the game moved between passes seen at the next one.
#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace ws::test {
namespace {

struct Expected {
    const Collider* collider = nullptr;
    float distance = 0.0f;
};

// Every collider of the world in its order, nothing culled.
Expected PlainRaycast(const PhysicsWorld& world, const Ray& input, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    Ray ray = input;
    ray.direction = glm::normalize(ray.direction);
    Expected best;
    best.distance = maxDistance;
    for (const Collider* collider : world.Colliders()) {
        if (!collider->IsActiveAndEnabled() || collider->IsDestroyRequested()) continue;
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        RaycastHit hit;
        if (collider->IntersectRay(ray, best.distance, 0.0f, hit) && hit.distance <= best.distance) {
            best.collider = collider;
            best.distance = hit.distance;
        }
    }
    return best;
}

class RayBroadPhaseTest : public EngineTest {
  protected:
    // Herds of animals (a head, a body and legs each), loose rocks, a long wall, twins standing in one place,
    // a trigger zone per herd, some on another layer.
    void BuildField() {
        for (int h = 0; h < 4; ++h) {
            GameObject& herd = runtime.CreateObject("Herd");
            herd.transform.localPosition = Vec3(random.Range(-30.0f, 30.0f), 0, random.Range(20.0f, 120.0f));
            herds.push_back(&herd);
            for (int i = 0; i < 20; ++i) {
                GameObject& animal = runtime.CreateObject("Animal", &herd);
                animal.transform.localPosition =
                    Vec3(random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f));
                animal.transform.localRotation = glm::angleAxis(random.Range(0.0f, 6.28f), Vec3(0, 1, 0));
                animal.layer = i % 7 == 0 ? 3 : 0;
                animals.push_back(&animal);
                GameObject& head = runtime.CreateObject("Head", &animal);
                head.transform.localPosition = Vec3(0, 1.4f, 0.9f);
                spheres.push_back(&head.AddComponent<SphereCollider>());
                spheres.back()->radius = 0.3f;
                GameObject& body = runtime.CreateObject("Body", &animal);
                body.transform.localPosition = Vec3(0, 1.0f, 0);
                CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
                capsule.direction = 2;
                capsule.radius = 0.4f;
                capsule.height = 1.8f;
                GameObject& legs = runtime.CreateObject("Legs", &animal);
                legs.transform.localPosition = Vec3(0, 0.35f, 0);
                legs.AddComponent<BoxCollider>().size = Vec3(0.5f, 0.7f, 1.2f);
            }
            GameObject& zone = runtime.CreateObject("Zone", &herd);
            SphereCollider& trigger = zone.AddComponent<SphereCollider>();
            trigger.radius = 6.0f;
            trigger.isTrigger = true;
            triggers.push_back(&trigger);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& rock = runtime.CreateObject("Rock");
            rock.transform.localPosition =
                Vec3(random.Range(-40.0f, 40.0f), 0.5f, random.Range(5.0f, 140.0f));
            rock.AddComponent<BoxCollider>().size = Vec3(random.Range(0.5f, 3.0f));
        }
        for (int i = 0; i < 40; ++i) {
            GameObject& pebble = runtime.CreateObject("Pebble");
            pebble.transform.localPosition =
                Vec3(random.Range(-30.0f, 30.0f), 1.0f, random.Range(5.0f, 60.0f));
            pebbles.push_back(&pebble.AddComponent<SphereCollider>());
            pebbles.back()->radius = random.Range(0.3f, 2.0f);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& twin = runtime.CreateObject("Twin");
            twin.transform.localPosition = Vec3(0, 30.0f, 50.0f);  // above everything else
            twin.AddComponent<SphereCollider>().radius = 1.0f;
        }
        GameObject& wall = runtime.CreateObject("Wall");
        wall.transform.localPosition = Vec3(0, 2, 170);
        wall.AddComponent<BoxCollider>().size = Vec3(120, 4, 1);
    }

    // The field changes as a game changes it between passes: a herd runs on, animals
    // turn and walk, one leaps far aside, a head grows, one animal is put away and
    // another comes back, a trigger becomes solid.
    void MoveField(int round) {
        leaper = animals[static_cast<std::size_t>(round) * 5 % animals.size()];
        leaper->transform.localPosition.x += round % 2 == 0 ? 40.0f : -40.0f;
        herds[static_cast<std::size_t>(round) % herds.size()]->transform.localPosition.z -= 7.0f;
        for (int i = 0; i < 10; ++i) {
            GameObject& animal =
                *animals[static_cast<std::size_t>(random.Range(0, static_cast<int>(animals.size())))];
            animal.transform.localPosition += Vec3(random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f));
            animal.transform.localRotation = glm::angleAxis(random.Range(0.0f, 6.28f), Vec3(0, 1, 0));
        }
        spheres[static_cast<std::size_t>(round) * 7 % spheres.size()]->radius += 0.5f;
        // Every other round only moves things, so that nothing but the moves tells the
        // spheres of the last pass from this one's.
        if (round % 2 == 1) return;
        animals[static_cast<std::size_t>(round) * 11 % animals.size()]->SetActive(false);
        animals[static_cast<std::size_t>(round - 2) * 11 % animals.size()]->SetActive(true);
        if (round == 2) triggers.front()->isTrigger = false;
    }

    Vec3 RandomOrigin() {
        return Vec3(random.Range(-5.0f, 5.0f), random.Range(0.5f, 3.0f), random.Range(-5.0f, 5.0f));
    }

    // Rays from about the player's place: at parts of the field (mostly hits, some
    // of them along the same line), past their edges, and anywhere (mostly misses).
    Ray RandomRay() {
        const Vec3 origin = RandomOrigin();
        const float pick = random.Value();
        if (pick < 0.3f) {
            // Past a pebble's side, a little within or beyond its edge.
            const SphereCollider& pebble =
                *pebbles[static_cast<std::size_t>(random.Range(0, static_cast<int>(pebbles.size())))];
            const Vec3 to = pebble.BoundsCenter() - origin;
            const Vec3 side = glm::normalize(glm::cross(to, Vec3(0, 1, 0)));
            const float offset =
                pebble.radius * random.Range(0.9f, 1.01f) * (random.Value() < 0.5f ? -1.0f : 1.0f);
            return Ray{origin, glm::normalize(to) * glm::length(to) + side * offset};
        }
        if (pick < 0.45f) {
            // Just inside or outside a collider's bounding sphere, across the line to it.
            const std::vector<Collider*>& colliders = runtime.Physics().Colliders();
            const Collider& aim =
                *colliders[static_cast<std::size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            const Vec3 to = aim.BoundsCenter() - origin;
            Vec3 side = glm::cross(
                to, Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
            if (glm::length(side) < 1e-3f) side = glm::cross(to, Vec3(0, 1, 0));
            return Ray{origin, to + glm::normalize(side) * aim.BoundsRadius() * random.Range(0.8f, 1.1f)};
        }
        if (pick < 0.7f) {
            const std::vector<Collider*>& colliders = runtime.Physics().Colliders();
            const Collider& aim =
                *colliders[static_cast<std::size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            const Vec3 jitter(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f),
                              random.Range(-0.5f, 0.5f));
            return Ray{origin, aim.BoundsCenter() + jitter - origin};
        }
        return Ray{origin,
                   Vec3(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f), random.Range(-1.0f, 1.0f))};
    }

    RandomSource random{2024};
    GameObject* leaper = nullptr;
    std::vector<GameObject*> herds, animals;
    std::vector<SphereCollider*> spheres, triggers, pebbles;
};

TEST_F(RayBroadPhaseTest, RaysOfOnePassAnswerAsThePlainTestOfEveryCollider) {
    BuildField();
    Frames(1);
    const PhysicsWorld& world = runtime.Physics();
    const std::uint32_t masks[] = {0xFFFFFFFFu, 1u << 0, 1u << 3, 0u};
    const float reaches[] = {std::numeric_limits<float>::infinity(), 400.0f, 60.0f, 8.0f};
    int hits = 0, rays = 0;
    for (int round = 0; round < 6; ++round) {
        if (round > 0) MoveField(round);
        struct Query {
            Ray ray;
            float maxDistance;
            std::uint32_t mask;
            TriggerQuery triggers;
            Expected expected;
        };
        std::vector<Query> queries;
        // Rays at the parts of the animal that leapt, where it stands now.
        if (round > 0)
            for (const Collider* part : leaper->GetComponentsInChildren<Collider>())
                for (int i = 0; i < 4; ++i) {
                    const Vec3 origin = RandomOrigin();
                    queries.push_back({Ray{origin, part->BoundsCenter() - origin},
                                       std::numeric_limits<float>::infinity(),
                                       0xFFFFFFFFu,
                                       TriggerQuery::Ignore,
                                       {}});
                }
        for (Query& query : queries)
            query.expected = PlainRaycast(world, query.ray, query.maxDistance, query.mask, query.triggers);
        for (int i = 0; i < 300; ++i) {
            Query query{RandomRay(),
                        reaches[random.Range(0, 4)],
                        masks[random.Range(0, 4)],
                        random.Value() < 0.5f ? TriggerQuery::Ignore : TriggerQuery::Collide,
                        {}};
            query.expected = PlainRaycast(world, query.ray, query.maxDistance, query.mask, query.triggers);
            queries.push_back(query);
        }
        const std::uint64_t pass = world.NextPass();
        for (const Query& query : queries) {
            RaycastHit hit;
            const bool found =
                world.RaycastInPass(query.ray, hit, query.maxDistance, query.mask, query.triggers, pass);
            ++rays;
            ASSERT_EQ(found, query.expected.collider != nullptr) << "round " << round << " ray " << rays;
            if (!found) continue;
            ++hits;
            EXPECT_EQ(hit.collider, query.expected.collider) << "round " << round << " ray " << rays;
            EXPECT_EQ(hit.distance, query.expected.distance) << "round " << round << " ray " << rays;
        }
    }
    // The comparison means something only if many rays hit and many miss.
    EXPECT_GT(hits, rays / 10);
    EXPECT_LT(hits, rays * 9 / 10);
}

// Two colliders in one place give equal distances: the later one, as the plain test keeps.
TEST_F(RayBroadPhaseTest, OfEqualHitsTheLaterColliderIsKept) {
    BuildField();
    Frames(1);
    const PhysicsWorld& world = runtime.Physics();
    const Collider* later = nullptr;
    for (const Collider* collider : world.Colliders())
        if (collider->gameObject().name == "Twin") later = collider;
    ASSERT_NE(later, nullptr);
    const Ray ray{Vec3(0, 30.0f, 0), Vec3(0, 0, 1)};
    const std::uint64_t pass = world.NextPass();
    for (int i = 0; i < 3; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(world.RaycastInPass(ray, hit, 500.0f, 0xFFFFFFFFu, TriggerQuery::Ignore, pass));
        EXPECT_EQ(hit.collider, later) << "ray " << i;
        EXPECT_FLOAT_EQ(hit.distance, 49.0f);
    }
}

}  // namespace
}  // namespace ws::test
