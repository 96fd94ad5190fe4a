#pragma once
// What became of each of the player's shots that struck a living animal: the zone
// it struck, how far it flew and whether it killed. Whoever keeps the hunt's figures
// listens here. The feed lives in the runtime's context, across scene loads; each
// listener belongs to an object and goes with it, so a level's listener ends with
// its level.
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "game/world/VitalZones.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::game {

struct ShotOutcome {
    VitalZone zone = VitalZone::None;
    // Metres from the muzzle to where it struck.
    float distance = 0.0f;
    // This shot killed (an animal that bleeds out later is no kill of the shot's).
    bool killed = false;
    std::string species;
};

class ShotOutcomeFeed {
  public:
    using Listener = std::function<void(const ShotOutcome&)>;

    // The runtime's feed, made on first use.
    static ShotOutcomeFeed& Of(Runtime& runtime);

    void Listen(GameObject& owner, Listener listener);
    void Publish(const ShotOutcome& outcome);
    int Published() const { return published_; }
    const ShotOutcome& Last() const { return last_; }

  private:
    struct Entry {
        Handle<GameObject> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ShotOutcome last_;
    int published_ = 0;
};

}  // namespace ws::game
