#pragma once
// What a weapon does per shot and how often.
#include <string>
#include <vector>

namespace ws::kit {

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
    // Degrees the scoped reticle drifts standing still (see ScopeSway).
    float swayDegrees = 0.1f;
    // The model the weapon object shows while this weapon is in hand; empty keeps its own.
    std::string model;
};

}  // namespace ws::kit
