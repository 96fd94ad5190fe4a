#pragma once
// A headless runtime with the advertising simulator reset to its start-up state
// and an ad manager built the way a scene builds it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/HuntingRules.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::game::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class AdsFixture : public ::testing::Test {
  protected:
    AdsFixture() { InstallGame(runtime); }

    void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
    }
    // Steps frames until the condition holds; false if it still does not after maxSeconds.
    bool RunUntil(double maxSeconds, const std::function<bool()>& condition) {
        for (double t = 0.0; t < maxSeconds; t += kFrame) {
            if (condition()) return true;
            runtime.Step(kFrame);
        }
        return condition();
    }
    bool RunUntilLogged(double maxSeconds, std::string_view text) {
        return RunUntil(maxSeconds, [&] { return log.Contains(text); });
    }

    // An ad manager with its no-advertisement notice, as the scenes build it.
    AdsManager& CreateManager(float showTime = 0.0f) {
        AdsManager* manager = nullptr;
        runtime.Instantiate([&](GameObject& root) {
            root.name = "AdsManager";
            GameObject& notice = runtime.CreateObject("NoAdpanel", &root);
            notice.SetActive(false);
            manager = &root.AddComponent<AdsManager>();
            manager->showTime = showTime;
            manager->NoAdpanel = Handle<GameObject>(notice);
        });
        return *manager;
    }
    // A started manager with all three kinds pre-loaded.
    AdsManager& CreateStartedManager() {
        AdsManager& manager = CreateManager();
        EXPECT_TRUE(RunUntilLogged(5.0, "The interstitial ad is loaded."));
        return manager;
    }

    Runtime runtime;
    LogCapture log;
    services::AdServiceSimulator& sim = services::AdServiceSimulator::Instance();
};

}  // namespace ws::game::testing
