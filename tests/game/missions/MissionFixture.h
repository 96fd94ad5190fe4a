#pragma once
// The mission scene built headless for the controller's tests. The player and
// soldier templates are stand-ins (a tagged body with a camera, an empty soldier),
// so these tests watch the controller alone, whatever the kit's rigs do.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/missions/GameController.h"
#include "scenes/Scenes.h"
#include "support/Stepping.h"

namespace ws::game::testing {

inline void RegisterStandInRigs(Runtime& runtime) {
    runtime.Context().RegisterTemplate("MissionPlayer", [](GameObject& root) {
        root.name = "StandInPlayer";
        root.tag = "Player";
        GameObject& camera = root.GetRuntime().CreateObject("StandInCamera", &root);
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
    });
    runtime.Context().RegisterTemplate("Soldier", [](GameObject& root) { root.name = "StandInSoldier"; });
}

class MissionFixture : public ::testing::Test {
  protected:
    MissionFixture() {
        scenes::RegisterAllScenes(runtime);
        RegisterStandInRigs(runtime);
    }

    // Loads the mission scene on that mission and runs its first frame; the player
    // then taps the overlay, as every test but those of the overlay wants.
    void StartMission(int mission) {
        StartMissionUntapped(mission);
        control().TapClick();
    }
    void StartMissionUntapped(int mission) {
        store().SetInt("LevelCount", mission);
        runtime.LoadSceneNow(scenes::kMissionScene);
        Frames(1);
    }
    void Frames(int count) { test::StepFrames(runtime, count); }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Counts kills as the kit's receivers do.
    void Kill(int kills) { store().SetInt("EnemyKilled", store().GetInt("EnemyKilled", 0) + kills); }

    ProgressStore& store() { return runtime.Store(); }
    GameController& control() {
        auto controllers = runtime.FindComponents<GameController>(true);
        EXPECT_EQ(controllers.size(), 1u);
        return *controllers.front();
    }
    bool Shown(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<Text>()->text : std::string();
    }
    // Presses the first shown button bound to the operation, as a click does.
    bool Click(const std::string& operation) {
        for (Button* button : runtime.FindComponents<Button>())
            for (const auto& binding : button->onClick.bindings)
                if (binding.operation == operation && button->gameObject().activeInHierarchy())
                    return button->Press();
        return false;
    }

    LogCapture log;
    Runtime runtime;
};

}  // namespace ws::game::testing
