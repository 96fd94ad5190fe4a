// Whatever the store holds (never written, hand-edited, left by an older build),
// the hunting level opens a level that exists, can be cleared, marks the level
// it played, and pays gold without wrapping round.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

using services::AdKind;
using services::AdReadiness;
using services::AdViewer;

// One state of the store before the scene loads, with what the level must then show, count and
// save.
struct StoredLevelCase {
    const char* name;
    // Fills the fixture's store; the fresh-store case leaves it untouched.
    std::function<void(ProgressStore&)> write;
    int plays;
    // Kills needed to clear the level, compared with the stored TotalEnemies and then fed to
    // CountKills.
    int target;
    const char* marked;
    // A key that must stay absent: the raw stored number, or the same level under the other mode's
    // prefix.
    const char* neverWritten;
};

// HuntingPlay is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base.
class StoredLevel : public HuntingPlay, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, StartsAPlayableLevelAndTheClearMarksTheLevelPlayed) {
    const StoredLevelCase& c = GetParam();
    // The write has to come before the load, since the scene picks its level from these values.
    c.write(store());
    runtime.LoadSceneNow(scenes::kHuntingScene);
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    EXPECT_EQ(control().levelNumber, c.plays);
    EXPECT_EQ(TextNamed("levelNoText").text, "Level No : " + std::to_string(c.plays));
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), c.target);

    CountKills(c.target);
    ASSERT_TRUE(RunUntil(5.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt(c.marked, 0), 1);
    // HasKey tells a missing key from a stored 0, which GetInt with a default of 0 cannot.
    EXPECT_FALSE(store().HasKey(c.neverWritten));
    // Level 60 pays 500; the other cases all play level 1, which pays 200.
    EXPECT_EQ(store().GetInt("gold", 0), c.plays == 60 ? 500 : 200);
}

// Stores the number unclamped, so the level itself has to bring it into 1 to 60. Mode 0 is written
// too, so that the clear is marked under "level" and not "TimeLevel".
void Level(ProgressStore& store, int level) {
    store.SetInt("TimeMode", 0);
    store.SetInt("LevelCount", level);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredLevel,
    ::testing::Values(
        // The unlock reads a missing mode as time mode.
        StoredLevelCase{"FreshStore", [](ProgressStore&) {}, 1, 5, "TimeLevel1", "level1"},
        StoredLevelCase{"NoLevelCount", [](ProgressStore& s) { s.SetInt("TimeMode", 0); }, 1, 5, "level1",
                        "level0"},
        StoredLevelCase{"Zero", [](ProgressStore& s) { Level(s, 0); }, 1, 5, "level1", "level0"},
        StoredLevelCase{"MinusFive", [](ProgressStore& s) { Level(s, -5); }, 1, 5, "level1", "level-5"},
        StoredLevelCase{"SixtyOne", [](ProgressStore& s) { Level(s, 61); }, 60, 40, "level60", "level61"},
        StoredLevelCase{"Thousand", [](ProgressStore& s) { Level(s, 1000); }, 60, 40, "level60", "level1000"},
        StoredLevelCase{"Text",
                        [](ProgressStore& s) {
                            s.SetInt("TimeMode", 0);
                            // A string under a key that is read as an integer must lead to level
                            // 1, just like a missing key.
                            s.SetString("LevelCount", "seven");
                        },
                        1, 5, "level1", "level0"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- gold at the 32-bit limits --------------------------------------------------------

constexpr int kMax = 2147483647;
constexpr int kMin = -2147483647 - 1;

// Declared ahead because GoldCase takes a GoldLimit& while GoldLimit needs GoldCase as its
// parameter type.
class GoldLimit;

struct GoldCase {
    const char* name;
    int goldBefore;
    std::function<void(GoldLimit&)> pay;
    int goldAfter;
};

// The pay lambdas are not members of the fixture, so the using declarations make public the
// inherited names they call.
class GoldLimit : public HuntingPlay, public ::testing::WithParamInterface<GoldCase> {
  public:
    using HuntingPlay::control;
    using HuntingPlay::Run;
    using HuntingPlay::StartLevel;
    using HuntingPlay::store;
    using HuntingPlay::TextNamed;

    // A failed ASSERT returns from this helper only; the calling lambda carries on.
    void ArmAndClear(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
        CountKills(control().totalEnemies);
        ASSERT_TRUE(RunUntil(5.0, [&] { return Shown("winPanel"); }));
    }
    // Call it with the win panel up, after ArmAndClear. Any ad still showing must end first; then
    // a rewarded ad is made ready before the button is pressed.
    void WatchDoubledReward() {
        ASSERT_TRUE(RunUntil(6.0, [&] { return !sim.CurrentShowing().active; }));
        sim.SetReadiness(AdReadiness::Ready);
        sim.SetViewer(AdViewer::Watch);
        sim.MakeReady(AdKind::Rewarded);
        ASSERT_TRUE(Click("Get2XCoins"));
        ASSERT_TRUE(RunUntil(10.0, [&] { return Shown("DoubleRewardRecievedPanel"); }));
    }
};

TEST_P(GoldLimit, PaymentsSaturateInsteadOfWrapping) {
    const GoldCase& c = GetParam();
    store().SetInt("gold", c.goldBefore);
    c.pay(*this);
    EXPECT_EQ(store().GetInt("gold", 0), c.goldAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Payments, GoldLimit,
    ::testing::Values(GoldCase{"Clear", kMax - 100,
                               [](GoldLimit& t) {
                                   // Level 9 pays 200 on top of kMax - 100, which would pass the
                                   // limit by 100, so both the panel and the store must stop at
                                   // kMax.
                                   t.ArmAndClear(9);
                                   EXPECT_EQ(t.TextNamed("totalGoldText").text, "2147483647");
                               },
                               kMax},
                      GoldCase{"DoubledReward", kMax - 300,
                               [](GoldLimit& t) {
                                   t.ArmAndClear(9);
                                   // The clear brings kMax - 300 to kMax - 100, still below the
                                   // limit, which proves that the doubled reward is the payment
                                   // that saturates.
                                   ASSERT_EQ(t.store().GetInt("gold", 0), kMax - 100);
                                   t.WatchDoubledReward();
                                   EXPECT_EQ(t.TextNamed("totalGoldText").text, "2147483647");
                               },
                               kMax},
                      GoldCase{"GiveGold", kMax - 5,
                               [](GoldLimit& t) {
                                   t.StartLevel(2);
                                   t.Run(0.1);
                                   ASSERT_TRUE(t.control().GetOperations().Invoke("GiveGold", OpArg(1000)));
                               },
                               kMax},
                      GoldCase{"GiveGoldBelowTheFloor", kMin + 5,
                               [](GoldLimit& t) {
                                   t.StartLevel(2);
                                   t.Run(0.1);
                                   // A negative gift tests the lower limit: kMin + 5 - 1000 would
                                   // wrap to a large positive number, but must stop at kMin.
                                   ASSERT_TRUE(t.control().GetOperations().Invoke("GiveGold", OpArg(-1000)));
                               },
                               kMin}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::play
