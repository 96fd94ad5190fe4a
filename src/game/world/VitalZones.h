#pragma once
// Where an animal is struck: each species names four boxes in its own space (+Z
// forward, +Y up, the origin on the ground under the middle of its body), laid over
// what its model draws: the head, the heart and lungs low in the chest behind the
// front legs, the body round the torso (the heart's box lies inside it) and the legs
// below. A shot's ray meets the first of head, body and legs it enters; a ray into
// the body that also crosses the heart's box went through the heart.
//
// The boxes are the "zones" of each species' row in the species catalogue; they hold
// at least the species' colliders, so every shot that strikes an animal crosses one
// of them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ws {
struct Ray;
}

namespace ws::game {

enum class VitalZone { None, Head, Heart, Body, Legs };

struct ZoneBox {
    VitalZone zone;
    Vec3 center;
    Vec3 halfSize;
};

struct SpeciesZones {
    std::string species;
    std::array<ZoneBox, 4> boxes;
};

struct ZoneHit {
    VitalZone zone = VitalZone::None;
    // Along the ray, to where it enters the zone's box (0 when it starts inside).
    float distance = 0.0f;
};

class VitalZones {
  public:
    // One per row of the species catalogue in play, in its order; like the rows, they
    // last until another catalogue is put in play.
    static const std::vector<SpeciesZones>& All();
    // Null for a species the catalogue does not hold.
    static const SpeciesZones* For(std::string_view species);
    // The zone a ray in the animal's own space strikes; None when it crosses no box.
    static ZoneHit AlongRay(const SpeciesZones& zones, const Ray& localRay);

    // "head", "heart", "body", "legs" ("" for None).
    static std::string_view Name(VitalZone zone);
    // The notice of a killing shot into the zone ("HEART SHOT"); empty for a zone that is no vital one.
    static std::string_view ShotTitle(VitalZone zone);
    // Head and heart kill at once whatever the weapon; the rest deal the weapon's damage times this.
    static bool KillsAtOnce(VitalZone zone);
    static float DamageMultiplier(VitalZone zone);
};

}  // namespace ws::game
