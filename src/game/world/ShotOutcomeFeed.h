#pragma once
// What became of each of the player's shots that struck a living animal: the zone
// it struck, how far it flew and whether it killed. Whoever keeps the hunt's figures
// listens here; the feed lives in the runtime's context, so a listener that holds
// scene objects holds them by handle (a scene load outlives none of them).
#include <functional>
#include <string>
#include <vector>

#include "game/world/VitalZones.h"

namespace ws {
class Runtime;
}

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

    void Listen(Listener listener);
    void Publish(const ShotOutcome& outcome);
    int Published() const { return published_; }
    const ShotOutcome& Last() const { return last_; }

  private:
    std::vector<Listener> listeners_;
    ShotOutcome last_;
    int published_ = 0;
};

}  // namespace ws::game
