// The advertising simulator raises its callbacks on its own worker thread and
// hands them to the main thread through the post queue; game state is touched
// on the main thread only. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/HuntingRules.h"
#include "game/menus/MainMenuUI.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws {
namespace {

using services::AdKind;
using services::AdLoadListener;
using services::AdServiceSimulator;

constexpr double kFrame = 1.0 / 60.0;

TEST(AdServiceHandOver, CallbacksWaitInThePostQueueUntilTheMainThreadRunsThem) {
    AdServiceSimulator sim;  // no runtime: the test is the main loop
    const std::thread::id mainThread = std::this_thread::get_id();
    ASSERT_NE(sim.WorkerThreadId(), mainThread);

    int loads = 0;  // game state: main thread only
    std::vector<std::thread::id> ranOn;
    AdLoadListener listener;
    listener.loaded = [&] {
        ++loads;
        ranOn.push_back(std::this_thread::get_id());
    };
    sim.FetchInterstitial(listener);
    sim.FetchRewarded(listener);

    PostQueue queue;
    sim.Advance(0.5, queue);
    EXPECT_TRUE(queue.Empty());
    sim.Advance(1.0, queue);
    EXPECT_EQ(loads, 0) << "raised on the worker, not run there";
    auto work = queue.TakeAll();
    EXPECT_EQ(work.size(), 2u);
    for (auto& call : work) call();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{mainThread, mainThread}));
}

TEST(AdServiceHandOver, RewardGrantedInsideARunningGameTouchesTheStoreOnTheMainThread) {
    {
        Runtime runtime;
        game::InstallGame(runtime);
        AdServiceSimulator& sim = AdServiceSimulator::Instance();
        const std::thread::id mainThread = std::this_thread::get_id();
        runtime.Instantiate([&](GameObject& root) {
            root.AddComponent<game::MainMenuUI>();
            root.AddComponent<game::AdsManager>();
        });
        std::vector<std::thread::id> ranOn;
        AdLoadListener listener;
        listener.loaded = [&] {
            Store().SetInt("loadedCount", Store().GetInt("loadedCount", 0) + 1);
            ranOn.push_back(std::this_thread::get_id());
        };
        // Many requests in flight while frames run.
        for (int i = 0; i < 50; ++i) {
            sim.FetchAppOpen({listener.loaded, nullptr});
            runtime.Step(kFrame);
        }
        sim.MakeReady(AdKind::Rewarded);
        game::AdsManager::rewardType = 1;
        game::AdsManager::Instance->ShowRewardedAd();
        for (int i = 0; i < 10 * 60; ++i) runtime.Step(kFrame);

        EXPECT_EQ(Store().GetInt("gold", 0), 2000);
        EXPECT_EQ(Store().GetInt("loadedCount", 0), 50);
        for (const auto& id : ranOn) EXPECT_EQ(id, mainThread);
    }
}

// Showings back to back, each asked for by the close of the one before: the pause comes
// and goes with them while the worker raises every callback.
TEST(AdServiceHandOver, ShowingsBackToBackPauseAndResumeTheGameFromTheMainThread) {
    Runtime runtime;
    AdServiceSimulator& sim = AdServiceSimulator::Instance();
    sim.SetDurations({0.25, 0.25, 0.25, 0.1});
    const std::thread::id mainThread = std::this_thread::get_id();
    int closes = 0;
    std::vector<std::thread::id> ranOn;
    std::function<void()> showNext = [&] {
        sim.MakeReady(AdKind::Interstitial);
        services::AdShowListener listener;
        listener.closed = [&] {
            ranOn.push_back(std::this_thread::get_id());
            if (++closes < 20) showNext();
        };
        sim.PresentInterstitial(listener);
    };
    showNext();
    int pausedFrames = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        runtime.Step(kFrame);
        pausedFrames += runtime.Paused() ? 1 : 0;
    }
    EXPECT_EQ(closes, 20);
    EXPECT_FALSE(runtime.Paused());
    EXPECT_NEAR(pausedFrames, 20 * 15, 20);
    EXPECT_NEAR(runtime.Clock().realtime, (600 - pausedFrames) * kFrame, 1e-9);
    for (const auto& id : ranOn) EXPECT_EQ(id, mainThread);
}

TEST(AdServiceHandOver, SimulatorWithWorkPendingShutsDownCleanly) {
    PostQueue queue;
    {
        AdServiceSimulator sim;
        for (int i = 0; i < 20; ++i) sim.FetchBanner({});
        sim.Advance(0.1, queue);
    }
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace ws
