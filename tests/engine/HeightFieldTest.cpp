// The ground of a landscape: the height under a point, rays and sphere casts against
// it (walked cell by cell), and the terrain collider that puts it into the physics
// world, where it stops sight and shots, carries walkers and takes no contacts.
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/HeightField.h"
#include "engine/Physics.h"
#include "engine/TerrainCollider.h"

namespace ws::test {
namespace {

// 3 x 3 samples 2 m apart from (10, 20): a single peak of 4 m in the middle.
HeightField Peak() {
    // The fifth value is the middle sample, column 1 and row 1, at (12, 22). The field covers x
    // from 10 to 14 and z from 20 to 24.
    return HeightField(3, 3, 2.0f, Vec2(10.0f, 20.0f), {0, 0, 0, 0, 4, 0, 0, 0, 0});
}

struct HeightCase {
    float x, z, height;
};

class HeightAtTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightAtTest, FollowsTheTwoTrianglesOfEachCell) {
    const HeightCase c = GetParam();
    EXPECT_NEAR(Peak().HeightAt(c.x, c.z), c.height, 1e-5f) << c.x << ", " << c.z;
}

// Several points tell the two triangles from a smooth blend of four corners. At (11.5, 20.5) the
// cell fractions are 0.75 and 0.25; the lower triangle gives 4 x 0.25 = 1, a blend would give 4 x
// 0.75 x 0.25 = 0.75. At (13, 21) the diagonal joins two zero samples and gives 0, where a blend
// would give 1.
INSTANTIATE_TEST_SUITE_P(
    Points, HeightAtTest,
    ::testing::Values(HeightCase{12, 22, 4},        // the peak sample
                      HeightCase{10, 20, 0},        // a corner
                      HeightCase{11, 21, 2},        // on the diagonal of the first cell, half way up
                      HeightCase{11.5f, 20.5f, 1},  // below the diagonal: the (1,0)-(1,1) triangle
                      HeightCase{10.5f, 21.5f, 1},  // above it: the (0,1)-(1,1) triangle
                      HeightCase{13, 21, 0},        // second cell: its diagonal does not touch the peak
                      HeightCase{12, 21, 2},        // the edge between two cells
                      HeightCase{5, 22, 0},         // outside: the nearest edge
                      HeightCase{12, 100, 0}));

// One set of constructor arguments with a single fault. The other values agree with each other:
// the one-column case, for instance, passes exactly the 1 x 3 = 3 heights it announces.
struct BadField {
    const char* what;
    int columns, rows;
    float spacing;
    std::size_t count;
    float value;
};

class BadFieldTest : public ::testing::TestWithParam<BadField> {};

TEST_P(BadFieldTest, IsRefusedWithAClearError) {
    const BadField c = GetParam();
    // The one value fills the whole list, so the infinity case has no finite sample at all.
    std::vector<float> heights(c.count, c.value);
    // Caught by hand and not with EXPECT_THROW because the message is checked as well: it has to
    // mention the height field. Another exception type is not caught here and fails the test.
    try {
        HeightField field(c.columns, c.rows, c.spacing, Vec2(0.0f), heights);
        FAIL() << c.what << " was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("height field"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadFieldTest,
                         ::testing::Values(BadField{"one column", 1, 3, 1.0f, 3, 0.0f},
                                           BadField{"no spacing", 2, 2, 0.0f, 4, 0.0f},
                                           BadField{"negative spacing", 2, 2, -1.0f, 4, 0.0f},
                                           BadField{"spacing not a number", 2, 2,
                                                    std::numeric_limits<float>::quiet_NaN(), 4, 0.0f},
                                           BadField{"too few heights", 3, 3, 1.0f, 8, 0.0f},
                                           BadField{"a height not a number", 2, 2, 1.0f, 4,
                                                    std::numeric_limits<float>::infinity()}));

// Every triangle tried, for checking the walk over the cells.
bool BruteForce(const HeightField& field, const Ray& ray, float maxDistance, float& best) {
    bool found = false;
    // Starting at the limit lets one comparison, t > best, reject crossings that are too far as
    // well as those behind a nearer one. Without a hit the value stays at maxDistance.
    best = maxDistance;
    const float s = field.Spacing();
    for (int j = 0; j + 1 < field.Rows(); ++j) {
        for (int i = 0; i + 1 < field.Columns(); ++i) {
            // The origin is a Vec2 on the ground plane, so its y component is a z coordinate in
            // the world.
            const float x0 = field.Origin().x + static_cast<float>(i) * s,
                        z0 = field.Origin().y + static_cast<float>(j) * s;
            // The corners run around the cell from (i, j). Both triangles share the edge from a to
            // c, the same diagonal that the height lookup uses; splitting along b and d would
            // describe a different surface.
            const Vec3 a(x0, field.Sample(i, j), z0), b(x0 + s, field.Sample(i + 1, j), z0),
                c(x0 + s, field.Sample(i + 1, j + 1), z0 + s), d(x0, field.Sample(i, j + 1), z0 + s);
            for (const auto& tri : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{a, c, d}}) {
                const Vec3 e1 = tri[1] - tri[0], e2 = tri[2] - tri[0];
                // This is the Moeller-Trumbore test: u and v are the weights of the second and
                // third corner, and t is the distance along the ray, in metres because the
                // direction has length one.
                const Vec3 p = glm::cross(ray.direction, e2);
                const float det = glm::dot(e1, p);
                // A determinant near zero means the ray runs parallel to the triangle, and
                // dividing by it would give useless numbers. Only its size is tested, so hits from
                // below count too.
                if (std::abs(det) < 1e-9f) continue;
                const Vec3 t0 = ray.origin - tri[0];
                const float u = glm::dot(t0, p) / det;
                const Vec3 q = glm::cross(t0, e1);
                const float v = glm::dot(ray.direction, q) / det;
                const float t = glm::dot(e2, q) / det;
                if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > best) continue;
                best = t;
                found = true;
            }
        }
    }
    return found;
}

TEST(HeightFieldRay, FindsTheSameFirstCrossingAsTryingEveryTriangle) {
    // Rough ground, rays from all sides and heights: the walk must never skip a cell.
    const int n = 17;
    // 17 samples 1.5 m apart span 24 m, from -12 to 12 on both axes. The sum of waves and a small
    // repeating step gives neighbouring cells different slopes.
    std::vector<float> heights;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            heights.push_back(3.0f * std::sin(0.7f * i) * std::cos(0.45f * j) + 0.2f * ((i * 7 + j * 3) % 5));
    const HeightField field(n, n, 1.5f, Vec2(-12.0f, -12.0f), heights);
    // A fixed seed lets the same build repeat the same rays, so the ray number in a failure
    // message is enough to find it again.
    std::uint32_t state = 12345u;
    auto unit = [&] {
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. A float
        // holds 24 bits exactly, so the result lies in [0, 1) and cannot round up to 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int hits = 0;
    for (int k = 0; k < 400; ++k) {
        // Origins reach 20 m out while the field ends at 12, so some rays start outside and enter
        // over an edge. The vertical part runs from -0.6 to 0.2, which points most of them
        // downwards.
        Ray ray{Vec3(unit() * 40 - 20, unit() * 12 - 2, unit() * 40 - 20),
                glm::normalize(Vec3(unit() - 0.5f, unit() * 0.8f - 0.6f, unit() - 0.5f))};
        float walked = 0.0f, expected = 0.0f;
        Vec3 normal;
        // With a lift of 0 the walk is tested against the bare triangles, the same surface that
        // BruteForce tries.
        const bool found = field.Raycast(ray, 60.0f, 0.0f, walked, normal);
        const bool brute = BruteForce(field, ray, 60.0f, expected);
        ASSERT_EQ(found, brute) << "ray " << k;
        if (found) {
            ++hits;
            EXPECT_NEAR(walked, expected, 1e-3f) << "ray " << k;
            // The normal points up even when a ray reaches the ground from underneath.
            EXPECT_GT(normal.y, 0.0f);
        }
    }
    EXPECT_GT(hits, 100);  // the rays do meet the ground, not only miss it
}

struct RayCase {
    const char* what;
    Vec3 origin, direction;
    // The lift acts as the radius of a sphere cast: from 10 m above a 4 m peak, a lift of 0.5
    // shortens the distance from 6 to 5.5.
    float maxDistance, lift;
    bool hit;
    float distance;
};

class PeakRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PeakRayTest, StopsWhereTheGroundIs) {
    const RayCase c = GetParam();
    float distance = 0.0f;
    Vec3 normal;
    ASSERT_EQ(
        Peak().Raycast(Ray{c.origin, glm::normalize(c.direction)}, c.maxDistance, c.lift, distance, normal),
        c.hit)
        << c.what;
    if (c.hit) {
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
    }
}

// The level ray at height 2 starts at x = 0. Along z = 22 the ground climbs from 0 at x = 10 to 4
// at x = 12, so it is met at x = 11. The ray from below starts at -3 and meets the peak at 4 after
// 7 m.
INSTANTIATE_TEST_SUITE_P(
    Rays, PeakRayTest,
    ::testing::Values(RayCase{"straight down on the peak", Vec3(12, 10, 22), Vec3(0, -1, 0), 100, 0, true, 6},
                      RayCase{"down, just short of it", Vec3(12, 10, 22), Vec3(0, -1, 0), 5.9f, 0, false, 0},
                      RayCase{"a sphere meets it sooner", Vec3(12, 10, 22), Vec3(0, -1, 0), 100, 0.5f, true,
                              5.5f},
                      RayCase{"level into the slope", Vec3(0, 2, 22), Vec3(1, 0, 0), 100, 0, true, 11},
                      RayCase{"level over the top", Vec3(0, 4.5f, 22), Vec3(1, 0, 0), 100, 0, false, 0},
                      RayCase{"upwards from below", Vec3(12, -3, 22), Vec3(0, 1, 0), 100, 0, true, 7},
                      RayCase{"beside the field", Vec3(30, 1, 22), Vec3(0, 0, 1), 100, 0, false, 0}));

class TerrainColliderTest : public EngineTest {
  protected:
    // The field is taken by value and moved into a shared const object, so the collider holds a
    // grid that does not change. The offset belongs to the game object, which leaves the samples
    // in local coordinates.
    TerrainCollider& Ground(HeightField field, const Vec3& at = Vec3(0.0f)) {
        GameObject& object = runtime.CreateObject("Terrain");
        object.transform.localPosition = at;
        auto& collider = object.AddComponent<TerrainCollider>();
        collider.field = std::make_shared<const HeightField>(std::move(field));
        return collider;
    }
    // A 100 m square with a 10 m hill in the middle (flat elsewhere).
    static HeightField Hill() {
        std::vector<float> heights;
        for (int j = 0; j < 51; ++j)
            for (int i = 0; i < 51; ++i) {
                // Index 25 is the middle of 51 samples. The distance in samples times 2 is metres,
                // so the hill is a cone with a 12 m foot: 10 m high at the centre, 5 m at a
                // distance of 6.
                const float d = std::hypot(static_cast<float>(i - 25), static_cast<float>(j - 25)) * 2.0f;
                heights.push_back(d < 12.0f ? 10.0f * (1.0f - d / 12.0f) : 0.0f);
            }
        return HeightField(51, 51, 2.0f, Vec2(-50.0f, -50.0f), heights);
    }
    SphereCollider& Animal(const Vec3& at) {
        GameObject& animal = runtime.CreateObject("Animal");
        animal.transform.localPosition = at;
        auto& body = animal.AddComponent<SphereCollider>();
        body.radius = 0.6f;
        return body;
    }
};

TEST_F(TerrainColliderTest, AHillHidesAnAnimalBehindItAndNotOneBesideIt) {
    TerrainCollider& ground = Ground(Hill());
    SphereCollider& hidden = Animal(Vec3(0, 1, 20));
    SphereCollider& open = Animal(Vec3(25, 1, 20));
    runtime.Step(1.0f / 60.0f);
    // From here the line to the hidden animal stays between 1.7 and 1 m high and runs into the
    // slope at about z = -10. The line to the open one passes about 13.4 m from the centre,
    // outside the 12 m foot.
    const Vec3 eye(0, 1.7f, -30);
    RaycastHit hit;
    ASSERT_TRUE(runtime.Physics().Raycast(Ray{eye, glm::normalize(hidden.BoundsCenter() - eye)}, hit));
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_GT(hit.point.y, 0.5f);  // on the hill's face
    ASSERT_TRUE(runtime.Physics().Raycast(Ray{eye, glm::normalize(open.BoundsCenter() - eye)}, hit));
    EXPECT_EQ(hit.collider, &open);
    // A sphere cast (a shot's) stops on the hill as well.
    ASSERT_TRUE(
        runtime.Physics().SphereCast(Ray{eye, glm::normalize(hidden.BoundsCenter() - eye)}, 0.2f, hit));
    EXPECT_EQ(hit.collider, &ground);
}

TEST_F(TerrainColliderTest, TellsTheGroundUnderAPointAndNothingOffIt) {
    // Raised by 5 m, so the expected values are world heights: 10 + 5 at the top and 5 + 5 at 6 m
    // from it.
    Ground(Hill(), Vec3(0, 5, 0));
    runtime.Step(1.0f / 60.0f);
    Vec3 normal(0.0f);
    EXPECT_NEAR(runtime.Physics().GroundHeight(0, 0, -7, &normal), 15.0f, 1e-4f);
    EXPECT_NEAR(runtime.Physics().GroundHeight(6, 0, -7, &normal), 10.0f, 1e-4f);
    EXPECT_LT(normal.y, 0.99f);  // on the slope
    EXPECT_GT(normal.x, 0.0f);   // leaning away from the top
    // 80 lies beyond the edge at 50. GroundHeight then returns the fallback passed in and an
    // upright normal, unlike HeightAt, which uses the nearest edge.
    EXPECT_FLOAT_EQ(runtime.Physics().GroundHeight(80, 0, -7, &normal), -7.0f);
    EXPECT_EQ(normal, Vec3(0, 1, 0));
}

TEST_F(TerrainColliderTest, AHiddenGroundCarriesNobody) {
    TerrainCollider& ground = Ground(Hill());
    runtime.Step(1.0f / 60.0f);
    // Once the object is inactive, GroundHeight gives back the fallback of 3, and the ray that
    // would have met the top at 10 finds nothing.
    ground.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(runtime.Physics().GroundHeight(0, 0, 3.0f), 3.0f);
    RaycastHit hit;
    EXPECT_FALSE(runtime.Physics().Raycast(Ray{Vec3(0, 20, 0), Vec3(0, -1, 0)}, hit));
}

class ContactCounter : public Component {
  public:
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    int contacts = 0;
};

TEST_F(TerrainColliderTest, TakesNoPartInContacts) {
    Ground(Hill());
    GameObject& walker = runtime.CreateObject("Walker");
    // The top is at 10 m, so a sphere of radius 1 at 9 m lies deep in the hill. The rock is 0.5 m
    // away with a radius of 0.6 and overlaps the walker as well.
    walker.transform.localPosition = Vec3(0, 9, 0);  // inside the hill
    walker.AddComponent<SphereCollider>().radius = 1.0f;
    walker.AddComponent<Rigidbody>().isKinematic = true;
    auto& counter = walker.AddComponent<ContactCounter>();
    SphereCollider& rock = Animal(Vec3(0.5f, 9, 0));
    (void)rock;
    // Five frames are about 0.083 s, enough for four fixed steps. An enter is reported once for a
    // lasting touch, so a second count could only come from another collider.
    for (int i = 0; i < 5; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(counter.contacts, 1);  // the rock, not the ground
}

}  // namespace
}  // namespace ws::test
