#pragma once
// A whole hunting scene played headless through the same paths as the program:
// scenes registered, "LevelCount" set, scene 3 loaded, frames stepped at 60 fps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/GameplayControl.h"
#include "kit/Autoplay.h"
#include "kit/PlayerController.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"
#include "support/Stepping.h"

namespace ws::play {

inline constexpr double kFrame = 1.0 / 60.0;

using test::StepUntil;

inline int Seconds(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class HuntingPlay : public ::testing::Test {
  protected:
    HuntingPlay() { scenes::RegisterAllScenes(runtime); }

    void StartLevel(int level, int timeMode = 0) {
        store().SetInt("LevelCount", level);
        store().SetInt("TimeMode", timeMode);
        runtime.LoadSceneNow(scenes::kHuntingScene);
    }
    // Seconds of play. The simulated viewer watches every full-window advertisement to
    // the end, and the frames under one pass no game time, so they do not count (up to
    // kMaxAdSeconds of them per call, which keeps an advertisement left open from hanging).
    void Run(double seconds) {
        RunUntil(seconds, [] { return false; });
    }
    bool RunUntil(double maxSeconds, const std::function<bool()>& predicate) {
        int playFrames = Seconds(maxSeconds);
        int adFrames = Seconds(kMaxAdSeconds);
        while (playFrames > 0 && adFrames > 0) {
            if (predicate()) return true;
            runtime.Step(kFrame);
            --(runtime.Paused() ? adFrames : playFrames);
        }
        return predicate();
    }
    static constexpr double kMaxAdSeconds = 60.0;

    ProgressStore& store() { return runtime.Store(); }
    game::GameplayControl& control() { return *game::GameplayControl::instance; }
    // Active in the hierarchy, by object name.
    bool Shown(const std::string& name) const { return runtime.Find(name) != nullptr; }
    // Presses the first active button bound to the operation, as a player's click does.
    bool Click(const std::string& operation) {
        for (Button* button : runtime.FindComponents<Button>())
            for (const auto& binding : button->onClick.bindings)
                if (binding.operation == operation) return button->Press();
        return false;
    }
    Text& TextNamed(const std::string& name) const {
        GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Text>();
    }
    // A kill as the kit counts it, for tests that are not about shooting.
    void CountKills(int kills) { store().SetInt("EnemyKilled", store().GetInt("EnemyKilled", 0) + kills); }
    // The player on foot steps up to the parked car's driver's door, inside the car's
    // zone, and stays for a few physics steps so that the zone sees him.
    void StandAtTheCar() {
        GameObject* parked = runtime.FindIncludingInactive("ParkedCar");
        ASSERT_NE(parked, nullptr);
        GameObject& body = kit::PlayerController::instance->gameObject();
        const Vec3 door = parked->transform.Position() - parked->transform.Right() * 2.0f;
        body.transform.SetPosition(Vec3(door.x, body.transform.Position().y, door.z));
        Run(0.1);
    }
    bool ArmedAndCounting() const {
        return game::GameplayControl::instance && game::GameplayControl::instance->allowUpdate;
    }

    LogCapture log;
    Runtime runtime;
    services::AdServiceSimulator& sim = services::AdServiceSimulator::Instance();
};

}  // namespace ws::play
