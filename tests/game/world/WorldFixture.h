/*
 * Gives the world tests one runtime with the game installed, plus short helpers to spawn animals,
 * groups and the player rig, advance frames and read back results. Spawned objects belong to the
 * runtime, so the references returned are usable while it and the object exist. Results are read
 * from the runtime's store and its sound queue, and reading the sounds consumes them.
 */
#pragma once
// A headless runtime with the game's animal templates and the player rig.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "kit/Autoplay.h"
#include "kit/DamageReceiver.h"
#include "kit/Weapon.h"
#include "scenes/PlayerRig.h"
#include "scenes/animals/AnimalTemplates.h"
#include "support/Stepping.h"

namespace ws::game::testing {

using scenes::animals::AnimalOptions;
using scenes::animals::Species;

class WorldTest : public ::testing::Test {
  protected:
    // Members are built before the constructor body runs, so the runtime already exists here, and
    // the game is installed before a test can spawn anything.
    WorldTest() { InstallGame(runtime); }

    GameObject& Animal(Species species, const Vec3& position, GameObject* parent = nullptr,
                       bool running = false, float yaw = 0.0f) {
        AnimalOptions options;
        options.running = running;
        return scenes::animals::SpawnAnimal(runtime, species, position, yaw, parent, options);
    }
    // An empty object woken at once (a herd, a level group).
    GameObject& Group(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        GameObject& group = runtime.Instantiate([&](GameObject& root) { root.name = name; });
        group.transform.SetPosition(position);
        return group;
    }
    scenes::PlayerRig Rig(const Vec3& position = Vec3(0.0f), float yaw = 0.0f) {
        scenes::PlayerRig rig;
        // The rig is filled in by the callback and returned by value afterwards, so the callback
        // has to finish inside Instantiate.
        runtime.Instantiate([&](GameObject& root) {
            root.name = "Level";
            rig = scenes::BuildPlayerRig(runtime, &root, position, yaw);
        });
        return rig;
    }

    void Step(int frames = 1) { test::StepFrames(runtime, frames); }
    bool StepUntil(int maxFrames, const std::function<bool()>& condition) {
        return test::StepUntil(runtime, maxFrames, condition);
    }
    // A store with no kills recorded yet reads as 0.
    int Killed() { return runtime.Store().GetInt("EnemyKilled", 0); }
    // Takes the whole queue, not just the matching clip: a second call for another name will not
    // see sounds from before the first. Tests that need two counts must plan for that.
    int SoundsNamed(const std::string& clip) {
        const std::vector<SoundEvent> events = runtime.Audio().TakeEvents();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const SoundEvent& e) { return e.clip == clip; }));
    }

    Runtime runtime{RuntimeOptions{}};
};

}  // namespace ws::game::testing
