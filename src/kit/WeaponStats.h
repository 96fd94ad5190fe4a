#pragma once
// What a weapon does per shot and how often, and how it feels in the hand.
#include <string>
#include <vector>

namespace ws::kit {

// The pattern etched on a weapon's glass. The scope's camera carries it as a
// number for the front-end, which draws it.
enum class Reticle {
    Duplex = 0,  // thin hairs, thick posts at the edges, dots
    MilDot = 1,  // fine hairs across the whole glass, a dot every mark
    Post = 2,    // three heavy posts rising to a fine point, no post above
    Ring = 3,    // a ring round a centre dot, for the quick close shot
};

struct WeaponStats {
    std::string name = "rifle";
    float damage = 60.0f;
    int magazineSize = 5;
    float reloadTime = 1.6f;
    // Seconds between two shots.
    float fireInterval = 0.45f;
    float range = 400.0f;
    // The glass's widest step; scopeSteps, when given, are all its steps, widest first.
    float scopedFieldOfView = 15.0f;
    std::vector<float> scopeSteps;
    Reticle reticle = Reticle::Duplex;
    // Degrees the scoped reticle drifts standing still (see ScopeSway).
    float swayDegrees = 0.1f;
    // Degrees the view kicks up per shot (on screen, so the scope kicks no harder).
    float recoilDegrees = 1.2f;
    // Metres per second the bullet leaves the muzzle at, where the flight is simulated.
    float muzzleSpeed = 800.0f;
    // The model the weapon object shows while this weapon is in hand; empty keeps its own.
    std::string model;
};

}  // namespace ws::kit
