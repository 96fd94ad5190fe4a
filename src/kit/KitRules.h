#pragma once
// The game's rules the kit asks about: how tough an NPC grows, what a kill or the
// player's death means, the default weapon and the slots the player carries, the
// bullets-left readout, the look's sensitivity. The game installs one object of a
// class derived from this into the runtime's context; a runtime with none plays by
// these plain defaults, which keep the kit usable (and testable) on its own.
#include <optional>

#include "engine/Math.h"
#include "kit/WeaponStats.h"

namespace ws {
class Collider;
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::kit {

class DamageReceiver;
class PlayerBody;
class PlayerCamera;
class WeaponHolder;

// The weapon numbers the mission player carries; 0 is an empty slot.
struct CarriedWeapons {
    int primary = 0;
    int secondary = 0;
};

// Where the weapon holder's numbered slots are: 1 .. count-1 (0 unused).
struct WeaponSlotLayout {
    int count = 2;
    int primarySlot = 1;
    int secondarySlot = 1;
};

class KitRules {
  public:
    virtual ~KitRules() = default;

    // --- NPCs ----------------------------------------------------------------
    // Hit points an NPC gains on every activation.
    virtual float ToughnessBonus() const { return 0.0f; }
    // How hard the NPCs play: 1 is the easiest; speeds and awareness grow with it.
    virtual int Difficulty() const { return 1; }
    // The difficulty of the last of the game's levels that soldiers fight in, where they
    // play their hardest; the game counts its levels, the kit only scales by it.
    virtual int HardestDifficulty() const { return 1; }
    virtual void NpcKilled(DamageReceiver&) {}

    // --- the player ------------------------------------------------------------
    virtual void PlayerKilled(PlayerBody&) {}
    // Every hit the player takes, before PlayerKilled when it is the last; the
    // attacker is the object that struck (an NPC's root), null when unknown.
    virtual void PlayerHurt(PlayerBody&, float damage, GameObject* attacker) {
        (void)damage;
        (void)attacker;
    }
    // The look's sensitivity, when the player chose one.
    virtual std::optional<float> LookSensitivity() const { return std::nullopt; }

    // --- weapons ---------------------------------------------------------------
    // What a weapon without equipped stats fires.
    virtual WeaponStats DefaultWeapon() const { return {}; }
    virtual bool Autofire() const { return false; }
    // The wind a simulated bullet flies through, in metres per second (see Ballistics);
    // none: every shot is instant and straight.
    virtual std::optional<Vec3> BulletWind() const { return std::nullopt; }
    // Called every frame while a player controller exists.
    virtual void BulletsLeft(int bulletsLeft) { (void)bulletsLeft; }
    // Called every frame while a player controller exists, with the whole magazine;
    // rules that only show the count keep their BulletsLeft.
    virtual void Magazine(int bulletsLeft, int magazineSize, bool reloading) {
        (void)magazineSize;
        (void)reloading;
        BulletsLeft(bulletsLeft);
    }
    // Every shot the player's weapon fires, before it lands (or flies off into nothing).
    virtual void ShotFired() {}
    // A player's shot struck a collider at a world point; target is the living
    // receiver it reached (before the damage), null for ground, props and corpses.
    virtual void ShotLanded(const Vec3& point, Collider& collider, DamageReceiver* target) {
        (void)point;
        (void)collider;
        (void)target;
    }
    virtual WeaponSlotLayout SlotLayout() const { return {}; }
    // May mark slots carried, change their stats and choose the primary and secondary.
    virtual void LoadEquipped(WeaponHolder&) {}

    // --- the mission player -----------------------------------------------------
    // The two carried weapon numbers; both empty means the plain default weapon.
    virtual CarriedWeapons Carried() const { return {}; }
    // What a carried weapon fires, after whatever upgrades the game keeps for it.
    virtual WeaponStats CarriedStats(int weaponNumber) const {
        (void)weaponNumber;
        return DefaultWeapon();
    }
    // True when the weapon keeps firing while the trigger is held.
    virtual bool BurstFire(int weaponNumber) const {
        (void)weaponNumber;
        return false;
    }
    // The mission player's hit points, when it starts and after every change.
    virtual void PlayerHealthChanged(float current, float max) {
        (void)current;
        (void)max;
    }
    // A player's shot struck the head of a living NPC and killed it (after the damage).
    virtual void HeadShot(DamageReceiver&) {}

    // --- the camera ------------------------------------------------------------
    // End of a player camera's first-frame set-up.
    virtual void PlayerCameraStarted(PlayerCamera&) {}
};

// The rules of a runtime; one the game gave none plays by the plain defaults.
KitRules& Rules();
KitRules& Rules(Runtime& runtime);

}  // namespace ws::kit
