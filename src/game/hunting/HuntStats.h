#pragma once
// The shot report of one hunting level: every shot fired, every shot that reached a
// living animal (how far, and whether it struck a vital zone), and the game time the
// hunt took, up to the kill that met the target. The tally stands still from then on,
// so the win panel reads what the hunt itself earned. Kills also go to the trophy board.
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "game/hunting/Trophies.h"

namespace ws {
class Collider;
}

namespace ws::game {

struct ShotTally {
    int shots = 0;
    int hits = 0;
    int vitalHits = 0;
    float longestHitMetres = 0.0f;
    double seconds = 0.0;

    // Hits per shot, 0 to 1; 0 before the first shot.
    float Accuracy() const;
};

class HuntStats : public Component {
  public:
    void Awake() override;
    void Update() override;

    // The player's weapon fired.
    void RecordShot();
    // A shot reached a living animal `distanceMetres` away; `vital` for a head or heart.
    void RecordHit(float distanceMetres, bool vital);
    // An animal of `species` died; the killing shot's distance and zone when a shot killed it.
    void RecordKill(std::string_view species, std::optional<float> distanceMetres, ShotZone zone);

    // The same from where a shot struck: the part's collider and the world point, measured
    // from the player's camera. A kill with no part came some other way than a shot.
    void RecordHit(const Vec3& point, const Collider& part);
    void RecordKill(std::string_view species, const Collider* part, const Vec3& point);
    // The zone of the animal a shot struck at `point` on `part`: its zone boxes when it
    // has them, else the part's name.
    static ShotZone ZoneStruck(const Vec3& point, const Collider& part);
    // Metres from the player's eye to a world point; none without a player camera.
    static std::optional<float> DistanceFromShooter(const Vec3& point);

    const ShotTally& Tally() const { return tally_; }
    // True from the frame the kill counter meets the level's target.
    bool Finished() const { return finished_; }

    static Handle<HuntStats> instance;

  private:
    bool TargetMet() const;

    ShotTally tally_;
    bool finished_ = false;
};

}  // namespace ws::game
