#pragma once
// This game's answers to the kit's questions: animals toughen with the level, a
// kill counts towards the level's target, the player's death fails the level, the
// default rifle grows with the level, the armoury's rifles take slots 1 to 7 and
// its shotguns 8 to 13, and the magazine, hits, kills and the player's wounds show
// on the hunting level's HUD.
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
    void NpcKilled(kit::DamageReceiver& receiver) override;
    void PlayerKilled(kit::PlayerBody& body) override;
    std::optional<float> LookSensitivity() const override;
    kit::WeaponStats DefaultWeapon() const override;
    bool Autofire() const override;
    void BulletsLeft(int bulletsLeft) override;
    void Magazine(int bulletsLeft, int magazineSize, bool reloading) override;
    void ShotLanded(const Vec3& point, Collider& collider, kit::DamageReceiver* target) override;
    void PlayerHurt(kit::PlayerBody& body, float damage, GameObject* attacker) override;
    kit::WeaponSlotLayout SlotLayout() const override;
    void LoadEquipped(kit::WeaponHolder& holder) override;
    // A second in third person, then the first-person view; the mini-map follows the camera.
    void PlayerCameraStarted(kit::PlayerCamera& camera) override;

    // The default rifle of a level: a body shot kills in about two hits and a head
    // shot in one through the whole campaign.
    static kit::WeaponStats LevelWeapon(int level);

    // The biggest flesh collider of the NPC killed last, as it was at the kill (its
    // hit zones are re-tagged right after); null before the first kill or once it is gone.
    Collider* LastKillFlesh() const { return lastKillFlesh_.TryGet(); }

  private:
    ProgressStore& store() const;
    void RememberLastKill(const kit::DamageReceiver& receiver);

    Runtime& runtime_;
    Handle<Collider> lastKillFlesh_;
};

// Readies a runtime to run this game: the kit's rules and the run's class-wide values.
void InstallGame(Runtime& runtime);

}  // namespace ws::game
