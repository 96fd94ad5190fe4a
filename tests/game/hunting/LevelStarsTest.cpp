// The stars of a cleared hunting level: the rules shown on the win panel, the best
// kept per level and mode, and the store keys they are kept under.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ProgressStore.h"
#include "game/hunting/LevelStars.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {
namespace {

// Sets only the three counts the stars depend on, in the order shots, hits, vital hits.
ShotTally Tally(int shots, int hits, int vitalHits) {
    ShotTally tally;
    tally.shots = shots;
    tally.hits = hits;
    tally.vitalHits = vitalHits;
    return tally;
}

TEST(LevelStarsTest, StarsFollowTheRulesThePanelShows) {
    struct Case {
        const char* name;
        int shots, hits, vital;
        int stars;
    };
    // Clearing gives one star, 60 % gives two, and three need both 80 % and a vital shot. The
    // cases sit on each edge: 59 of 100 stays at one star despite 3 vital hits, 79 of 100 stays at
    // two despite 20, and 8 of 10 stays at two without any.
    const Case cases[] = {
        {"cleared without a shot", 0, 0, 0, 1},
        {"half the shots hit", 10, 5, 0, 1},
        {"just under 60 %", 100, 59, 3, 1},
        {"exactly 60 %", 10, 6, 0, 2},
        {"two of three, with a head shot", 3, 2, 1, 2},
        {"80 % without a vital shot", 10, 8, 0, 2},
        {"79 % with vital shots", 100, 79, 20, 2},
        {"exactly 80 % and a vital shot", 10, 8, 1, 3},
        {"every shot a head shot", 4, 4, 4, 3},
        {"one shot, one heart shot", 1, 1, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelStars::Earned(Tally(c.shots, c.hits, c.vital)), c.stars) << c.name;
}

TEST(LevelStarsTest, AccuracyIsWholePerCentRoundedDownAsTheRulesCompareIt) {
    // 2 of 3 is 66.67 per cent and is cut to 66, not rounded to 67. With no shots the answer is 0,
    // so nothing is divided by zero.
    EXPECT_EQ(LevelStars::AccuracyPercent(Tally(3, 2, 0)), 66);
    EXPECT_EQ(LevelStars::AccuracyPercent(Tally(0, 0, 0)), 0);
    EXPECT_EQ(LevelStars::AccuracyPercent(Tally(7, 7, 0)), 100);
    // The fraction, unlike the percentage, is not rounded.
    EXPECT_FLOAT_EQ(Tally(4, 3, 0).Accuracy(), 0.75f);
}

// These texts repeat the limits of 60 and 80 that the star cases above test, so a changed rule has
// to change in both places.
TEST(LevelStarsTest, TheRulesReadAsThePanelShowsThem) {
    const auto& rules = LevelStars::RuleTexts();
    EXPECT_EQ(rules[0], "Clear the level");
    EXPECT_EQ(rules[1], "60 % of shots hit");
    EXPECT_EQ(rules[2], "80 % + a head or heart shot");
}

class BestStarsTest : public ::testing::Test {
  protected:
    // Kept in memory and built anew for each test, so no stars carry over from one to another.
    ProgressStore store{std::make_unique<MemoryStoreBackend>()};
};

TEST_F(BestStarsTest, AWorseRunNeverLowersTheBest) {
    // The arguments after the store are the mode, the level and the stars just earned. The result
    // is the best after this run: 2 kept, then 1 still returns 2, then 3 returns 3.
    EXPECT_EQ(LevelStars::Keep(store, 0, 7, 2), 2);
    EXPECT_EQ(store.GetInt("LevelStars7", 0), 2);
    EXPECT_EQ(LevelStars::Keep(store, 0, 7, 1), 2);
    EXPECT_EQ(store.GetInt("LevelStars7", 0), 2);
    EXPECT_EQ(LevelStars::Keep(store, 0, 7, 3), 3);
    EXPECT_EQ(LevelStars::Keep(store, 0, 7, 2), 3);
    EXPECT_EQ(store.GetInt("LevelStars7", 0), 3);
    // Best takes a flag for the timed mode where Keep takes a mode number; false reads the keys of
    // mode 0.
    EXPECT_EQ(LevelStars::Best(store, false, 7), 3);
}

TEST_F(BestStarsTest, EachModeKeepsItsOwnAndAnotherModeKeepsNothing) {
    LevelStars::Keep(store, 0, 4, 1);
    LevelStars::Keep(store, 1, 4, 3);
    EXPECT_EQ(store.GetInt("LevelStars4", 0), 1);
    EXPECT_EQ(store.GetInt("TimeLevelStars4", 0), 3);
    // Mode 2 has no key of its own, so its three stars are dropped, 0 is returned and the other
    // modes' values stay as they were.
    EXPECT_EQ(LevelStars::Keep(store, 2, 4, 3), 0);
    EXPECT_EQ(store.GetInt("LevelStars4", 0), 1);
    EXPECT_FALSE(store.HasKey("LevelStars5"));
}

TEST_F(BestStarsTest, AStoredValueOutOfRangeReadsAsNoneAndTheNextClearReplacesIt) {
    store.SetInt("LevelStars9", 42);
    store.SetInt("TimeLevelStars9", -3);
    EXPECT_EQ(LevelStars::Best(store, false, 9), 0);
    EXPECT_EQ(LevelStars::Best(store, true, 9), 0);
    // Both 42 and -3 count as no stars. If 42 were taken as the best, no real result could ever
    // beat it; read as 0, it gives way to a single star.
    EXPECT_EQ(LevelStars::Keep(store, 0, 9, 1), 1);
    EXPECT_EQ(store.GetInt("LevelStars9", 0), 1);
}

TEST(LevelStarsKeysTest, TheNewKeysAreNamedInTheRegistry) {
    // The number or name follows the prefix with nothing between. Stored progress is found by
    // these exact texts, so renaming a key would lose what players have saved.
    EXPECT_EQ(keys::LevelStars(12), "LevelStars12");
    EXPECT_EQ(keys::TimeLevelStars(12), "TimeLevelStars12");
    EXPECT_EQ(keys::TrophyTaken("deer"), "TrophyTakendeer");
    EXPECT_EQ(keys::TrophyBestShot("deer"), "TrophyBestShotdeer");
    EXPECT_EQ(keys::TrophyBestZone("deer"), "TrophyBestZonedeer");
    // None of them reads as a level's done flag.
    EXPECT_NE(keys::TimeLevelStars(1), keys::TimeLevel(1));
    EXPECT_NE(keys::LevelStars(1), keys::Level(1));
}

TEST(LevelStarsTest, TheListsMarksLightTheEarnedStars) {
    // Earned stars are filled and bright, the rest hollow and faint, three in all.
    EXPECT_EQ(LevelStars::Marks(2), "<color=#ffc83c>\u2605\u2605</color><color=#ffffff59>\u2606</color>");
    // A count above three is cut to three, and the faint part is still written, with nothing in
    // it.
    EXPECT_EQ(LevelStars::Marks(7), "<color=#ffc83c>\u2605\u2605\u2605</color><color=#ffffff59></color>");
}

}  // namespace
}  // namespace ws::game
