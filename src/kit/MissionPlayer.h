#pragma once
// The mission player: carries two store weapons (their numbers and stats come from
// the rules, so the upgrades bought count), answers the scene's combat buttons and
// the matching mouse and keys, and keeps the rules told of its hit points.
//
// Each frame it finds the scene's CombatButtons and acts on the raised flags, then
// lowers them. Fire is the exception for a burst weapon: the button holds it raised
// while pressed and the weapon keeps firing; a single-fire weapon fires once and
// lowers it, so every press is one shot. While time stands still the flags wait.
//
//   fire      shoot the carried weapon (burst while held, or one shot)
//   reload    refill the magazine
//   crouch    toggle crouching: the eye drops and the body shrinks behind cover
//   next      switch between the primary and the secondary weapon
//   view      toggle the scope (the weapon's zoom)
//   gunView   toggle the weapon view: the gun shouldered at the centre, a mild zoom
//   gernade   throw a grenade that bursts after its fuse
//   healthInc heal by one health pack, never past the maximum
// Keys: left mouse fires, R reloads, right mouse scopes (the weapon's own), C crouches,
// Q switches, V views, G and H press the grenade and health buttons (their counts and
// cool-downs are the buttons'; without buttons in the scene they act at once).
// With autoplay on, the rig's bot aims and fires and this plays the buttons. In a
// mission the bot plays by a player's rules, and only by them:
//   - it turns the view no faster than a mouse hand does (the bot's 240 degrees a
//     second); searching with nothing in sight, it turns at 150;
//   - it sees only what the player's camera shows: inside the camera's view (its
//     field of view, narrower through the scope, and the screen's shape), no farther
//     than the fog lets an object show through, and only what a ray from the
//     player's eye reaches (the bot's 400 m at most);
//   - it waits a human reaction (0.2 s) with the sights on a new target before the
//     shot, and fires only when the weapon's own crosshair ray meets that target;
//   - with nothing in sight it looks where the last target went, then towards the
//     last hit taken (the HUD's mark shows where it came from), then round;
//   - it crouches while it has no target or reloads, and uses a health pack (the
//     button, with its count and cool-down) below half health;
//   - it throws a grenade through the button (its count and cool-down) at a target
//     with another within the blast of it, or where a target just went behind
//     cover, when that is within a throw's reach and the view faces it; then it waits
//     4 s before it may press the button again.
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "kit/WeaponStats.h"

namespace ws {
class Camera;
class CapsuleCollider;
class GameObject;
class Image;
class MeshRenderer;
}  // namespace ws

namespace ws::kit {

class CombatButtons;
class Grenade;
class PlayerBody;
class PlayerController;
class Weapon;

class MissionPlayer : public Component {
  public:
    static Handle<MissionPlayer> instance;

    MissionPlayer();
    void Awake() override;
    void Start() override;
    void Update() override;

    // What the buttons and keys do; public so a scene or test can press them too.
    bool Shoot();
    void Reload();
    void ToggleCrouch() { SetCrouched(!crouched_); }
    void SetCrouched(bool crouched);
    // False when the other slot is empty or a reload is under way.
    bool SwitchWeapon();
    void ToggleScope();
    void ToggleGunView();
    Grenade* ThrowGrenade();
    void UseHealthPack();

    bool IsCrouched() const { return crouched_; }
    bool IsGunView() const { return gunView_; }
    // 0 for the primary slot, 1 for the secondary.
    int CarriedSlot() const { return slot_; }
    int CarriedNumber() const { return numbers_[static_cast<std::size_t>(slot_)]; }
    int WeaponNumber(int slot) const { return numbers_[static_cast<std::size_t>(slot & 1)]; }
    bool IsBurst() const { return burst_[static_cast<std::size_t>(slot_)]; }
    const WeaponStats& CarriedStats() const { return stats_[static_cast<std::size_t>(slot_)]; }

    Handle<PlayerBody> body;
    Handle<PlayerController> controller;
    Handle<Weapon> weapon;
    // The pivot the camera hangs from at eye height; crouching lowers it.
    Handle<GameObject> eye;
    Handle<Camera> camera;
    Handle<CapsuleCollider> capsule;
    // The held gun's model, whose mesh follows the carried weapon's kind.
    Handle<MeshRenderer> gunModel;
    // The scene's buttons; found by itself when empty.
    Handle<CombatButtons> buttons;
    Handle<Image> healthBar;
    bool readKeys = true;

    float standingEyeHeight = 1.7f;
    float crouchedEyeHeight = 1.05f;
    float standingHeight = 1.8f;
    float crouchedHeight = 1.1f;
    float gunViewFieldOfView = 42.0f;
    float healthPackAmount = 50.0f;
    // Autoplay uses a pack below this share of the maximum.
    float lowHealthShare = 0.5f;
    // The reaction autoplay waits on a new target in a mission.
    float autoplayReactionSeconds = 0.2f;

    float grenadeDamage = 160.0f;
    float grenadeRadius = 7.0f;
    float grenadeFuseSeconds = 1.6f;
    float grenadeThrowSpeed = 12.0f;
    float grenadeThrowPitchDegrees = 18.0f;

    int grenadesThrown = 0;
    int healthPacksUsed = 0;

  private:
    void FindButtons();
    void ReadKeys();
    void ActOnButtons(CombatButtons& flags);
    void Arm(int slot);
    void ReportHealth();
    void Autoplay();
    void AutoplayPosture();
    void AutoplayGrenade();
    // Where a grenade thrown now would be worth it: the target's place, when it has
    // company or just went behind cover.
    bool AutoplayGrenadeMark(Vec3& mark) const;
    // How far a grenade thrown now flies before it meets the ground.
    float GrenadeReach() const;
    void Press(const char* operation, const std::function<void()>& fallback);

    std::array<int, 2> numbers_{0, 0};
    std::array<WeaponStats, 2> stats_{};
    std::array<bool, 2> burst_{false, false};
    std::array<bool, 2> carried_{false, false};
    std::array<int, 2> bullets_{-1, -1};
    int slot_ = 0;
    bool crouched_ = false;
    bool gunView_ = false;
    bool started_ = false;
    float reportedHealth_ = -1.0f;
    float reportedMax_ = -1.0f;
    float autoplayHealWait_ = 0.0f;
    float autoplayIdle_ = 0.0f;
    float autoplayGrenadeWait_ = 0.0f;
};

}  // namespace ws::kit
