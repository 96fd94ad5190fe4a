#pragma once
// The player's weapon. A shot is a ray from the centre of the player camera; a hit
// on a collider tagged "Flesh" goes to its body-part receiver (or straight to the
// damage receiver on it). Left mouse / "Fire1" fires, "R" reloads, the right mouse
// button toggles the scope. When the rules say autofire (read when it starts) it
// fires by itself, but only as a careful player would: scoped, once the reticle
// has rested on one living body for autofireDwellSeconds. Whatever runs at the
// player counts like any other body under the reticle.
//
// "In the sights" is one test for the autofire, the ON TARGET hint and the bot:
// the ray a shot fired now would take, within the weapon's range and the distance
// the fog still lets the eye see, reaching a living body first.
//
// The kit knows no game code: every frame while a player controller exists, the
// magazine goes to the rules, which show it where the game wants; where a shot
// lands goes to them too. A shot flashes at the muzzle, kicks the look up a little
// and throws up a puff where it strikes.
//
// When the rules give a wind, a shot past Ballistics::kZeroRange is a bullet in
// flight: it drops, drifts and lands when it gets there (stepped in scaled time, so
// it waits while the game is paused); what it strikes then is dealt with as an
// instant shot's would be.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "kit/Ballistics.h"
#include "kit/WeaponStats.h"

namespace ws {
class AudioSource;
}

namespace ws::kit {

class BodyPartReceiver;
class DamageReceiver;

class Weapon : public Component {
  public:
    // Colliders on this layer (the player's own) are never hit by the player's shots.
    static constexpr int kPlayerLayer = 8;

    void Start() override;
    void Update() override;

    // Fires one bullet now if the weapon is ready; true when a bullet left.
    bool Fire();
    void Reload();
    bool IsReloading() const { return reloadTimer_ > 0.0f; }
    bool CanFire() const;
    int BulletsLeft() const { return bulletsLeft; }
    void SetStats(const WeaponStats& newStats);

    // The ray through the centre of the aiming camera.
    Ray AimRay() const;
    Camera* AimCamera() const;
    // The living receiver a shot fired now would hit: the ray's first hit within
    // SightRange() is one of its flesh parts.
    DamageReceiver* TargetInSights() const;
    // How far a shot can reach a target the eye can still make out: the weapon's
    // range, cut where the fog all but hides what stands there.
    float SightRange() const;

    WeaponStats stats;
    // When true, Start takes the rules' default weapon.
    bool statsFromRules = true;
    int bulletsLeft = 0;
    bool autofire = false;
    // Seconds the reticle must rest on one body before the autofire shoots.
    float autofireDwellSeconds = 0.35f;
    // The camera the ray goes through; empty means the player controller's camera, then the main camera.
    Handle<Camera> aimCamera;
    Handle<AudioSource> audio;
    std::string fireClip = "rifle_shot";
    std::string reloadClip = "rifle_reload";
    std::string emptyClip = "rifle_empty";
    // Shown for muzzleFlashSeconds of scaled time after each shot; Start makes one
    // at the muzzle when none is given.
    Handle<GameObject> muzzleFlash;
    float muzzleFlashSeconds = 0.06f;
    bool impactPuffs = true;

    // Bullets still on their way.
    int BulletsInFlight() const { return static_cast<int>(flights_.size()); }

    int shotsFired = 0;
    int fleshHits = 0;
    bool lastShotHit = false;
    RaycastHit lastHit;

  private:
    struct Flight {
        Ray aim;
        float flown = 0.0f;
        float reach = 0.0f;
        float damage = 0.0f;
        Ballistics path;
    };
    // Strike, puff, the rules told, the damage dealt, the animals near warned.
    void Land(const RaycastHit& hit, const Ray& ray, float damage);
    // True once the bullet has struck or flown its reach.
    bool Advance(Flight& flight, float dt);
    void AdvanceFlights(float dt);
    void DeliverHit(const RaycastHit& hit, const Ray& ray, float damage);
    void ReadInput();
    void PublishBulletsLeft() const;
    void MakeMuzzleFlash();
    void ShowShotEffects();
    void Autofire(float dt);

    float cooldown_ = 0.0f;
    float flashTimer_ = 0.0f;
    float reloadTimer_ = 0.0f;
    std::vector<Flight> flights_;
    // The body the reticle has rested on, and for how long.
    Handle<DamageReceiver> dwellTarget_;
    float dwell_ = 0.0f;
};

}  // namespace ws::kit
