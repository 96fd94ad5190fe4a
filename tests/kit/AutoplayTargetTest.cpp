// The bot's choice of target: the nearest living one it can see, whatever is coming
// for the player first; the search casts only the rays that decide it.
#include "KitFixture.h"

namespace ws::kit::testing {
namespace {

// An NPC's place on the field and whether it is alerted towards the player before the bot chooses.
struct Placement {
    Vec3 position;
    bool charging;
};

struct PickCase {
    const char* name;
    std::vector<Placement> npcs;
    bool wallBeforeFirst;  // a wall between the eye and the first NPC
    int expected;          // index of the NPC picked, -1: none
    // Upper bound on the sight rays a single choice may cast; 0 means the candidate must be ruled
    // out before a ray is used.
    long long maxRays;
};

class AutoplayTargetTest : public KitTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AutoplayTargetTest, PicksTheNearestVisibleThreatFirst) {
    const PickCase& c = GetParam();
    std::vector<Npc> npcs;
    for (const Placement& placement : c.npcs) {
        npcs.push_back(MakeNpc(100.0f, placement.position, NpcTemper::Predator));
        if (placement.charging) npcs.back().ai->Alert(Vec3(0.0f), true);
    }
    if (c.wallBeforeFirst) {
        Build([&](GameObject& wall) {
            // Halfway to the first NPC and at eye height. For one at z = 20 the wall stands at z =
            // 10 and covers x from -2 to 2; the line to the second NPC at (14, 0, 40) crosses
            // there at x = 3.5 and stays clear.
            wall.transform.localPosition = c.npcs.front().position * 0.5f + Vec3(0, 1, 0);
            wall.AddComponent<BoxCollider>().size = Vec3(4, 4, 0.5f);
        });
    }
    Player player = MakePlayer(Vec3(0.0f), true);
    // SightRays keeps a running total, so the cost of the choice is the difference from this
    // value.
    const long long rays = player.bot->SightRays();
    Vec3 aim(0.0f);
    DamageReceiver* picked = player.bot->PickTarget(aim);
    if (c.expected < 0) {
        EXPECT_EQ(picked, nullptr);
    } else {
        const Npc& want = npcs[static_cast<std::size_t>(c.expected)];
        ASSERT_EQ(picked, want.receiver);
        // The aim point must be the centre of the NPC's sphere collider, 1 unit above its root.
        EXPECT_NEAR(glm::length(aim - (want.root->transform.Position() + Vec3(0, 1, 0))), 0.0f, 1e-4f);
    }
    EXPECT_LE(player.bot->SightRays() - rays, c.maxRays);
}

// Rows of five with x from -12 to 12, each NPC 3 units nearer in z than the one before. The last,
// index 19, is at (12, 0, 23), about 25.9 units away; index 18 at (6, 0, 26) is about 26.7, so the
// nearest comes last in the list.
std::vector<Placement> OpenField() {
    std::vector<Placement> field;
    for (int i = 0; i < 20; ++i)
        field.push_back(
            {Vec3(static_cast<float>(i % 5) * 6.0f - 12.0f, 0, 80.0f - static_cast<float>(i) * 3.0f), false});
    return field;
}

// One ray is enough for twenty NPCs when the nearest is visible, and a hidden nearest costs one
// more. The charger is picked at 90 units although a calm NPC stands at 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayTargetTest,
    ::testing::Values(PickCase{"nearestOfTwenty", OpenField(), false, 19, 1},
                      PickCase{"nearestHidden", {{{0, 0, 20}, false}, {{14, 0, 40}, false}}, true, 1, 2},
                      PickCase{"allHidden", {{{0, 0, 20}, false}}, true, -1, 1},
                      PickCase{"chargerFirst", {{{2, 0, 20}, false}, {{-6, 0, 90}, true}}, false, 1, 1},
                      PickCase{"outOfRange", {{{0, 0, 450}, false}}, false, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::kit::testing
