// Two games in one process share nothing: each runtime has its own scenes,
// templates, advertising service, rules and autoplay switch.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/ads/UTMManager.h"
#include "game/hunting/GameplayControl.h"
#include "game/missions/CountDown.h"
#include "game/missions/GameController.h"
#include "kit/Autoplay.h"
#include "kit/KitRules.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::play {
namespace {

// Both runtimes stay alive to the end, so the checks can look from the second at the first and
// back again.
TEST(TwoRuntimes, SeeNothingOfEachOther) {
    Runtime first;
    scenes::RegisterAllScenes(first);
    // Kept as a reference because Instance() answers for the current runtime: once the second
    // exists, the same call gives another simulator.
    services::AdServiceSimulator& firstAds = services::AdServiceSimulator::Instance();
    firstAds.SetReadiness(services::AdReadiness::Unready);
    kit::SetAutoplay(true);
    // These values differ from the starting ones checked further down, so one that leaked into the
    // second game would show.
    game::AdsManager::rewardType = 5;
    game::UTMManager::hasShown = true;
    game::GameplayControl::loadingGameplay = false;

    Runtime second;  // the current runtime from here on
    EXPECT_FALSE(second.HasScene(scenes::kHuntingScene)) << "scenes are registered per runtime";
    // Asked of the current runtime, now the second. The first one's templates are asked for
    // through its own context at the end.
    EXPECT_FALSE(Resources::HasTemplate("Animals/deer"));
    EXPECT_FALSE(kit::IsAutoplay());
    EXPECT_EQ(second.Context().Find<kit::KitRules>(), nullptr);
    services::AdServiceSimulator& secondAds = services::AdServiceSimulator::Instance();
    EXPECT_NE(&secondAds, &firstAds);
    EXPECT_EQ(secondAds.Readiness(), services::AdReadiness::Ready);

    scenes::RegisterAllScenes(second);
    // A game that starts starts its class-wide values afresh.
    EXPECT_EQ(game::AdsManager::rewardType, 0);
    EXPECT_FALSE(game::UTMManager::hasShown);
    EXPECT_TRUE(game::GameplayControl::loadingGameplay);
    EXPECT_TRUE(second.HasScene(scenes::kHuntingScene));
    // Registering the second game's scenes has taken nothing from the first: its scene, its
    // template and its Unready setting are still there.
    EXPECT_TRUE(first.HasScene(scenes::kHuntingScene));
    EXPECT_TRUE(first.Context().HasTemplate("Animals/deer"));
    EXPECT_EQ(firstAds.Readiness(), services::AdReadiness::Unready);
}

// The inner block ends the runtime before the checks, which therefore read the values with no game
// running.
TEST(TwoRuntimes, ARuntimeThatEndsTakesItsClassWideValuesWithIt) {
    {
        Runtime game;
        scenes::RegisterAllScenes(game);
        // Each value is set away from its default, so the checks below can pass only if the end of
        // the runtime put it back: timeLeft, for one, goes from 12 to 300.
        game::AdsManager::rewardType = 21;
        game::UTMManager::hasShown = true;
        game::GameplayControl::loadingGameplay = false;
        game::CountDown::timeLeft = 12.0f;
        game::CountDown::stop = false;
        game::CountDown::finalState = true;
        game::GameController::menuReturn = game::GameController::MenuReturn::GateRefused;
    }
    EXPECT_EQ(game::AdsManager::rewardType, 0);
    EXPECT_FALSE(game::UTMManager::hasShown);
    EXPECT_TRUE(game::GameplayControl::loadingGameplay);
    EXPECT_EQ(game::CountDown::timeLeft, 300.0f);
    EXPECT_TRUE(game::CountDown::stop);
    EXPECT_FALSE(game::CountDown::finalState);
    EXPECT_EQ(game::GameController::menuReturn, game::GameController::MenuReturn::None);
}

}  // namespace
}  // namespace ws::play
