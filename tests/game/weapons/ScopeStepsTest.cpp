// The glass a weapon record brings to hand: its accuracy gives the widest step, its
// range the top one, and the steps between stand evenly in magnification.
#include <gtest/gtest.h>

#include <vector>

#include "game/weapons/EquippedWeapons.h"
#include "game/weapons/WeaponAbstract.h"

namespace ws::game {
namespace {

TEST(ScopeStepsTest, ARecordsAccuracyGivesItsWidestStepAndItsRangeItsTopStep) {
    struct Case {
        float accuracy, range;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {70.0f, 80.0f, {15.0f, 7.5f}},                          // 400 m: one doubling
        {70.0f, 120.0f, {15.0f, 8.671289f, 5.0f}},              // 600 m
        {70.0f, 20.0f, {15.0f}},                                // 100 m reaches no closer than the glass
        {10.0f, 120.0f, {30.0f, 16.652508f, 9.140635f, 5.0f}},  // four steps at most
        {130.0f, 60.0f, {10.0f}},
    };
    for (const Case& c : cases) {
        Weapons record;
        record.Name = "test rifle";
        record.accuracy = c.accuracy;
        record.range = c.range;
        record.ammo_Capacity = 5;
        const kit::WeaponStats stats = EquippedWeapons::StatsOf(record, {});
        ASSERT_EQ(stats.scopeSteps.size(), c.steps.size()) << c.accuracy << " " << c.range;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(stats.scopeSteps[i], c.steps[i], 1e-3f)
                << c.accuracy << " " << c.range << " step " << i;
    }
}

}  // namespace
}  // namespace ws::game
