#pragma once
// This game's answers to the kit's questions: animals toughen with the level, a
// kill counts towards the level's target, the player's death fails the level, the
// default rifle grows with the level, the armoury's rifles take slots 1 to 7 and
// its shotguns 8 to 13, and the magazine, hits, kills and the player's wounds show
// on the hunting level's HUD. In the missions the player carries the two store weapons
// equipped under "PrimaryWeapon" and "SecondaryWeapon" with their upgrade levels, its
// hit points go to "PlayerHealth" / "PlayerMax" and each head-shot kill adds to "HeadShots".
#include "engine/Handle.h"
#include "kit/KitRules.h"

namespace ws {
class ProgressStore;
class Runtime;
}  // namespace ws

namespace ws::game {

class HuntingRules : public kit::KitRules {
  public:
    static constexpr float kToughnessPerLevel = 4.0f;
    static constexpr int kFirstRifleSlot = 1;
    static constexpr int kFirstShotgunSlot = 8;
    static constexpr int kSlotCount = 14;  // slot 0 unused

    explicit HuntingRules(Runtime& runtime) : runtime_(runtime) {}

    float ToughnessBonus() const override;
    int Difficulty() const override;
    int HardestDifficulty() const override;
    void NpcKilled(kit::DamageReceiver& receiver) override;
    void PlayerKilled(kit::PlayerBody& body) override;
    std::optional<float> LookSensitivity() const override;
    kit::WeaponStats DefaultWeapon() const override;
    bool Autofire() const override;
    // The level's wind while "Marksman" is on.
    std::optional<Vec3> BulletWind() const override;
    void BulletsLeft(int bulletsLeft) override;
    void Magazine(int bulletsLeft, int magazineSize, bool reloading) override;
    void ShotFired() override;
    void ShotLanded(const Vec3& point, Collider& collider, kit::DamageReceiver* target) override;
    void PlayerHurt(kit::PlayerBody& body, float damage, GameObject* attacker) override;
    kit::WeaponSlotLayout SlotLayout() const override;
    void LoadEquipped(kit::WeaponHolder& holder) override;
    kit::CarriedWeapons Carried() const override;
    kit::WeaponStats CarriedStats(int weaponNumber) const override;
    bool BurstFire(int weaponNumber) const override;
    void PlayerHealthChanged(float current, float max) override;
    void HeadShot(kit::DamageReceiver& receiver) override;
    // A second in third person, then the first-person view; the mini-map follows the camera.
    void PlayerCameraStarted(kit::PlayerCamera& camera) override;

    // The default rifle of a level: a body shot kills in about two hits and a head
    // shot in one through the whole campaign.
    static kit::WeaponStats LevelWeapon(int level);
    // A store weapon (1 to 5 rifles, 6 to 10 sniper rifles) at its damage, bullets and
    // range levels (0 to 5); levels outside are held to that range. Null for another number.
    static std::optional<kit::WeaponStats> StoreWeapon(int weaponNumber, int damageLevel, int bulletsLevel,
                                                       int rangeLevel);
    static constexpr int kTopUpgradeLevel = 5;

    // The biggest flesh collider of the NPC killed last, as it was at the kill (its
    // hit zones are re-tagged right after); null before the first kill or once it is gone.
    Collider* LastKillFlesh() const { return lastKillFlesh_.TryGet(); }
    // Where the shot that made the last kill struck it, and the hit zone it struck;
    // null when the last kill came another way (a blow by hand, an explosion).
    Collider* LastKillHitZone(Vec3& point) const;

  private:
    ProgressStore& store() const;
    void RememberLastKill(const kit::DamageReceiver& receiver);

    Runtime& runtime_;
    Handle<Collider> lastKillFlesh_;
    // The last shot that landed on a living animal, and the kill it made (if any).
    Handle<Collider> lastShotZone_;
    Vec3 lastShotPoint_{0.0f};
    Handle<Collider> lastKillZone_;
    Vec3 lastKillPoint_{0.0f};
};

// Readies a runtime to run this game: the kit's rules and the run's class-wide values.
void InstallGame(Runtime& runtime);

}  // namespace ws::game
