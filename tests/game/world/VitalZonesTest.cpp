// Which zone a shot's ray strikes, in the animal's own space (+Z forward, the
// ground at y 0), and that every species' boxes lie where its model and colliders are.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Rendering.h"
#include "game/world/VitalZones.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::game::testing {
namespace {

struct RayCase {
    const char* name;
    const char* species;
    Vec3 origin;
    Vec3 direction;
    VitalZone zone;
};

void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

const Vec3 kRight{1, 0, 0};
const Vec3 kBack{0, 0, -1};
const Vec3 kForward{0, 0, 1};

class ZoneAlongRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(ZoneAlongRay, StrikesTheFirstZoneItEnters) {
    const RayCase& c = GetParam();
    const SpeciesZones* zones = VitalZones::For(c.species);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(VitalZones::AlongRay(*zones, Ray{c.origin, glm::normalize(c.direction)}).zone, c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneAlongRay,
    ::testing::Values(
        // A deer side on: low in the chest behind the front leg is the heart; the
        // middle and the flank are body; under the belly the legs; over the back nothing.
        RayCase{"DeerSideHeart", "deer", {-50, 1.0f, 0.35f}, kRight, VitalZone::Heart},
        RayCase{"DeerSideFlank", "deer", {-50, 1.1f, -0.3f}, kRight, VitalZone::Body},
        RayCase{"DeerSideHighChest", "deer", {-50, 1.3f, 0.35f}, kRight, VitalZone::Body},
        RayCase{"DeerSideLegs", "deer", {-50, 0.4f, 0.44f}, kRight, VitalZone::Legs},
        RayCase{"DeerOverTheBack", "deer", {-50, 1.45f, 0.0f}, kRight, VitalZone::None},
        RayCase{"DeerHeadOn", "deer", {0, 1.8f, 50}, kBack, VitalZone::Head},
        // Head on into the chest: through the body into the heart.
        RayCase{"DeerChestHeadOn", "deer", {0, 1.0f, 50}, kBack, VitalZone::Heart},
        RayCase{"DeerFromBehindHigh", "deer", {0, 1.3f, -50}, kForward, VitalZone::Body},
        // From above and in front, the head stands before the body.
        RayCase{"DeerDownThroughTheHead", "deer", {0, 11.8f, 0.9f}, {0, -1, 0}, VitalZone::Head},
        // A ray along the ground only grazes the legs' face.
        RayCase{"DeerAlongTheGround", "deer", {-50, 0.0f, 0.0f}, kRight, VitalZone::None},
        // The same line is the heart of a deer, over a boar's back and an elephant's legs.
        RayCase{"BoarAtADeersHeart", "boar", {-50, 1.0f, 0.35f}, kRight, VitalZone::None},
        RayCase{"ElephantAtADeersHeart", "elephant", {-50, 1.0f, 0.35f}, kRight, VitalZone::Legs},
        RayCase{"ElephantSideHeart", "elephant", {-50, 1.86f, 0.78f}, kRight, VitalZone::Heart},
        RayCase{"AlligatorSideHeart", "alligator", {-50, 0.29f, 0.44f}, kRight, VitalZone::Heart},
        RayCase{"LionQuarteringHeart", "lion", {-30, 0.89f, 30.42f}, {1, 0, -1}, VitalZone::Heart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VitalZones, AnUnknownSpeciesHasNone) {
    EXPECT_EQ(VitalZones::For("unicorn"), nullptr);
    EXPECT_EQ(VitalZones::For(""), nullptr);
}

// For every species of the templates: a ray side on through the head's collider
// centre is a head shot, one through the middle of the body's collider a body shot,
// one through the legs' collider a leg shot; so a shot at what is drawn is judged by it.
TEST(VitalZones, EverySpeciesHasItsBoxesOverItsColliders) {
    for (const scenes::animals::SpeciesInfo& info : scenes::animals::AllSpecies()) {
        SCOPED_TRACE(info.name);
        const SpeciesZones* zones = VitalZones::For(info.name);
        ASSERT_NE(zones, nullptr);
        const float bodyY = info.legLength + info.thickness * 0.42f;
        const auto side = [&](float y, float z) {
            return VitalZones::AlongRay(*zones, Ray{Vec3(-60.0f, y, z), kRight}).zone;
        };
        EXPECT_EQ(side(info.head.y, info.head.z), VitalZone::Head);
        EXPECT_EQ(side(bodyY, -info.length * 0.25f), VitalZone::Body);
        EXPECT_EQ(side(bodyY - info.thickness * 0.5f - 0.05f, -info.length * 0.34f), VitalZone::Legs);
        // The heart is inside the body, forward of its middle and low.
        const ZoneBox& heart = zones->boxes[1];
        ASSERT_EQ(heart.zone, VitalZone::Heart);
        EXPECT_GT(heart.center.z, 0.0f);
        EXPECT_LT(heart.center.y, bodyY);
        EXPECT_EQ(side(heart.center.y, heart.center.z), VitalZone::Heart);
    }
}

}  // namespace
}  // namespace ws::game::testing
