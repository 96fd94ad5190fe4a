// A ray tests a sphere round each group of colliders (those carried by one object)
// before their exact shapes. The sphere is kept between queries, so every change
// that moves a collider into the ray's path must show at the next query, and no
// query may answer otherwise than testing every collider exactly would.
#include <cmath>

#include "EngineFixture.h"
#include "engine/Physics.h"

namespace ws::test {
namespace {

// A herd carries an animal on the ray's line, whose three parts sit aside of the
// ray: the first query misses them all and keeps the group's sphere.
struct Field {
    GameObject* herd;
    GameObject* animal;
    SphereCollider* head;
    CapsuleCollider* body;
    BoxCollider* legs;
};

struct GroupChange {
    const char* name;
    void (*change)(Field& field);
    float distance;  // along the ray, after the change
};

class RayGroupChangeTest : public EngineTest, public ::testing::WithParamInterface<GroupChange> {};

TEST_P(RayGroupChangeTest, AChangeThatBringsAPartIntoTheRayShowsAtTheNextQuery) {
    Field field;
    field.herd = &runtime.CreateObject("Herd");
    field.animal = &runtime.CreateObject("Animal", field.herd);
    field.animal->transform.localPosition = Vec3(0, 0, 20);
    GameObject& head = runtime.CreateObject("Head", field.animal);
    head.transform.localPosition = Vec3(2, 0, 0);
    field.head = &head.AddComponent<SphereCollider>();
    field.head->center = Vec3(2, 0, 0);
    field.head->radius = 0.5f;
    GameObject& body = runtime.CreateObject("Body", field.animal);
    body.transform.localPosition = Vec3(6, 0, 0);
    field.body = &body.AddComponent<CapsuleCollider>();
    field.body->direction = 0;
    field.body->radius = 0.5f;
    field.body->height = 1.0f;
    GameObject& legs = runtime.CreateObject("Legs", field.animal);
    legs.transform.localPosition = Vec3(8, 0, 0);
    field.legs = &legs.AddComponent<BoxCollider>();

    const Ray ray{Vec3(0), Vec3(0, 0, 1)};
    RaycastHit hit;
    ASSERT_FALSE(Physics::Raycast(ray, hit, 100.0f));
    GetParam().change(field);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
    const std::vector<RaycastHit> all = runtime.Physics().RaycastAll(ray, 100.0f);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().distance, hit.distance);
    EXPECT_TRUE(Physics::SphereCast(Ray{Vec3(-0.2f, 0, 0), Vec3(0, 0, 1)}, 0.1f, hit, 100.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RayGroupChangeTest,
    ::testing::Values(
        GroupChange{"partMoved", [](Field& f) { f.head->transform().localPosition = Vec3(-2, 0, 0); }, 19.5f},
        GroupChange{"partTurned", [](Field& f) { f.head->transform().SetLocalEulerAngles(Vec3(0, 180, 0)); },
                    19.5f},
        GroupChange{"partMirrored", [](Field& f) { f.head->transform().localScale = Vec3(-1, 1, 1); }, 19.5f},
        GroupChange{"radiusGrown", [](Field& f) { f.head->radius = 5.0f; }, 17.0f},
        GroupChange{"centreShifted", [](Field& f) { f.head->center = Vec3(-2, 0, 0); }, 19.5f},
        GroupChange{"capsuleLengthened", [](Field& f) { f.body->height = 14.0f; }, 19.5f},
        GroupChange{"boxWidened", [](Field& f) { f.legs->size = Vec3(18, 1, 1); }, 19.5f},
        GroupChange{"carrierMoved", [](Field& f) { f.animal->transform.localPosition.x = -4; }, 19.5f},
        GroupChange{"carrierScaled", [](Field& f) { f.animal->transform.localScale = Vec3(0.1f, 1, 1); },
                    19.7f},
        GroupChange{"herdMoved", [](Field& f) { f.herd->transform.localPosition.x = -4; }, 19.5f},
        GroupChange{"herdTurned",
                    [](Field& f) {
                        f.herd->transform.localPosition = Vec3(0, 0, 20);
                        f.animal->transform.localPosition = Vec3(-4, 0, 0);
                        f.herd->transform.SetLocalEulerAngles(Vec3(0, 90, 0));
                    },
                    15.5f},
        GroupChange{"partReparented",
                    [](Field& f) {
                        GameObject& other = f.animal->GetRuntime().CreateObject("Other");
                        other.transform.localPosition = Vec3(0, 0, 20);
                        f.head->gameObject().SetParent(&other, false);
                        f.head->transform().localPosition = Vec3(0);
                        f.head->center = Vec3(0);
                    },
                    19.5f},
        GroupChange{"partAdded",
                    [](Field& f) {
                        GameObject& tail = f.animal->GetRuntime().CreateObject("Tail", f.animal);
                        tail.AddComponent<SphereCollider>().radius = 0.5f;
                    },
                    19.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A rotation the game writes need not be of unit length, and the matrices stretch
// with it: here x five times over, so the capsule's ends reach far past the length
// its sizes give it.
TEST_F(EngineTest, ARayFindsAShapeStretchedByARotationNotOfUnitLength) {
    GameObject& parent = runtime.CreateObject("Parent");
    parent.transform.localRotation = Quat(0.0f, 0.0f, 0.0f, std::sqrt(3.0f));
    GameObject& carrier = runtime.CreateObject("Carrier", &parent);
    carrier.transform.localPosition = Vec3(0, 0, 20);
    GameObject& part = runtime.CreateObject("Part", &carrier);
    auto& capsule = part.AddComponent<CapsuleCollider>();
    capsule.direction = 0;
    capsule.radius = 0.25f;
    capsule.height = 4.5f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{Vec3(6, 0, 0), Vec3(0, 0, 1)}, hit, 100.0f));
    EXPECT_EQ(hit.collider, &capsule);
    EXPECT_NEAR(hit.distance, 19.75f, 1e-3f);
}

// Every collider tested exactly, in the order the world holds them, the later of
// two at the same distance winning: what a query answered before groups.
RaycastHit Exhaustive(const PhysicsWorld& world, Ray ray, float radius, float maxDistance) {
    ray.direction = glm::normalize(ray.direction);  // as the world does
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* collider : world.Colliders()) {
        RaycastHit candidate;
        if (collider->IntersectRay(ray, best.distance, radius, candidate) &&
            candidate.distance <= best.distance) {
            candidate.collider = collider;
            best = candidate;
        }
    }
    return best;
}

// Herds of carriers with parts of every kind, placed, turned and scaled at random
// (non-uniformly too), moved and resized between queries.
TEST_F(EngineTest, QueriesOverAMovingFieldAnswerAsTestingEveryColliderWould) {
    RandomSource dice(11);
    std::vector<std::pair<GameObject*, bool>> objects;  // and whether it carries others
    std::vector<Collider*> colliders;
    auto place = [&](GameObject& object, float spread, bool carrier) {
        object.transform.localPosition =
            Vec3(dice.Range(-spread, spread), dice.Range(-2.0f, 2.0f), dice.Range(-spread, spread));
        object.transform.SetLocalEulerAngles(
            Vec3(dice.Range(-180.0f, 180.0f), dice.Range(-180.0f, 180.0f), dice.Range(-180.0f, 180.0f)));
        // A carrier's scale is even, as a turn under an uneven one shears its parts,
        // where a box's slabs reach past the sphere every query tests first.
        const float even = dice.Range(0.5f, 2.0f);
        object.transform.localScale =
            carrier ? Vec3(even) : Vec3(even, dice.Range(0.5f, 2.0f), dice.Range(0.5f, 2.0f));
    };
    auto addShape = [&](GameObject& object) {
        switch (dice.Range(0, 3)) {
            case 0: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.center = Vec3(dice.Range(-1.0f, 1.0f), 0, dice.Range(-1.0f, 1.0f));
                sphere.radius = dice.Range(0.2f, 1.5f);
                colliders.push_back(&sphere);
                break;
            }
            case 1: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.direction = dice.Range(0, 3);
                capsule.radius = dice.Range(0.2f, 1.0f);
                capsule.height = dice.Range(0.5f, 4.0f);
                colliders.push_back(&capsule);
                break;
            }
            default: {
                auto& box = object.AddComponent<BoxCollider>();
                box.center = Vec3(0, dice.Range(-1.0f, 1.0f), 0);
                box.size = Vec3(dice.Range(0.3f, 3.0f), dice.Range(0.3f, 3.0f), dice.Range(0.3f, 3.0f));
                colliders.push_back(&box);
                break;
            }
        }
    };
    for (int h = 0; h < 3; ++h) {
        GameObject& herd = runtime.CreateObject("Herd");
        place(herd, 30.0f, true);
        objects.emplace_back(&herd, true);
        for (int a = 0; a < 6; ++a) {
            GameObject& carrier = runtime.CreateObject("Carrier", &herd);
            place(carrier, 15.0f, true);
            objects.emplace_back(&carrier, true);
            if (a % 3 == 0) addShape(carrier);
            for (int p = dice.Range(1, 4); p > 0; --p) {
                GameObject& part = runtime.CreateObject("Part", &carrier);
                place(part, 2.0f, false);
                objects.emplace_back(&part, false);
                addShape(part);
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& loose = runtime.CreateObject("Loose");
        place(loose, 40.0f, false);
        objects.emplace_back(&loose, false);
        addShape(loose);
    }
    const PhysicsWorld& world = runtime.Physics();
    int hits = 0;
    for (int query = 0; query < 600; ++query) {
        if (query % 5 == 0) {
            const auto& [object, carrier] =
                objects[static_cast<std::size_t>(dice.Range(0, static_cast<int>(objects.size())))];
            place(*object, object->Parent() ? 4.0f : 30.0f, carrier);
            Collider& collider =
                *colliders[static_cast<std::size_t>(dice.Range(0, static_cast<int>(colliders.size())))];
            if (auto* sphere = dynamic_cast<SphereCollider*>(&collider))
                sphere->radius *= dice.Range(0.5f, 2.0f);
            if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider))
                capsule->height *= dice.Range(0.5f, 2.0f);
            if (auto* box = dynamic_cast<BoxCollider*>(&collider)) box->size.x *= dice.Range(0.5f, 2.0f);
        }
        const Vec3 target(dice.Range(-40.0f, 40.0f), dice.Range(-3.0f, 3.0f), dice.Range(-40.0f, 40.0f));
        const Vec3 origin(dice.Range(-60.0f, 60.0f), dice.Range(-5.0f, 5.0f), dice.Range(-60.0f, 60.0f));
        const Ray ray{origin, glm::normalize(target - origin)};
        const float radius = query % 2 == 0 ? 0.0f : dice.Range(0.05f, 1.0f);
        const float maxDistance = dice.Range(20.0f, 150.0f);
        RaycastHit hit;
        const bool found = world.SphereCast(ray, radius, hit, maxDistance);
        const RaycastHit expected = Exhaustive(world, ray, radius, maxDistance);
        ASSERT_EQ(found, expected.collider != nullptr) << "query " << query;
        if (!found) continue;
        ++hits;
        ASSERT_EQ(hit.collider, expected.collider) << "query " << query;
        ASSERT_EQ(hit.distance, expected.distance) << "query " << query;
        ASSERT_EQ(hit.point, expected.point) << "query " << query;
        ASSERT_EQ(hit.normal, expected.normal) << "query " << query;
        if (radius == 0.0f) {
            const std::vector<RaycastHit> all = world.RaycastAll(ray, maxDistance);
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.front().distance, expected.distance) << "query " << query;
        }
    }
    EXPECT_GT(hits, 100) << "the rays must cross the field";
}

// The contact pass finds bodies a group at a time, sharing what lies above the
// carriers; every collider must still get the body nearest above it, whichever
// carriers and parents carry one, after each change of the tree.
TEST_F(EngineTest, EachColliderGetsTheNearestBodyAboveItWhenBodiesAreFoundByGroup) {
    RandomSource dice(5);
    std::vector<GameObject*> holders;
    std::vector<Collider*> colliders;
    for (int h = 0; h < 4; ++h) {
        GameObject& herd = runtime.CreateObject("Herd");
        holders.push_back(&herd);
        for (int a = 0; a < 4; ++a) {
            GameObject& carrier = runtime.CreateObject("Carrier", &herd);
            holders.push_back(&carrier);
            if (a == 0) colliders.push_back(&carrier.AddComponent<SphereCollider>());
            for (int p = 0; p < 2; ++p) {
                GameObject& part = runtime.CreateObject("Part", &carrier);
                holders.push_back(&part);
                colliders.push_back(&part.AddComponent<SphereCollider>());
            }
        }
    }
    for (int round = 0; round < 30; ++round) {
        GameObject& holder =
            *holders[static_cast<std::size_t>(dice.Range(0, static_cast<int>(holders.size())))];
        if (Rigidbody* body = holder.GetComponent<Rigidbody>())
            runtime.Destroy(*body);
        else
            holder.AddComponent<Rigidbody>().isKinematic = true;
        Frames(2);
        for (const Collider* collider : colliders)
            ASSERT_EQ(collider->AttachedRigidbody(), collider->gameObject().GetComponentInParent<Rigidbody>())
                << "round " << round << ", " << collider->gameObject().name;
    }
}

}  // namespace
}  // namespace ws::test
