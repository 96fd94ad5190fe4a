/*
 * Answers the kit's questions from the saved progress and turns its events into counters,
 * statistics and HUD updates. A shot passes through ShotFired, then ShotLanded, which remembers
 * the collider and point; NpcKilled later matches that memory against the dead animal's hit zones
 * to decide whether the shot made the kill. Weapon figures come from fixed formulas over the level
 * or the stored upgrades. HuntStats and GameplayControl are looked up at each event and skipped
 * when absent, so the store is still updated without them.
 */
#include "game/hunting/HuntingRules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/HuntStats.h"
#include "game/missions/MissionCatalogue.h"
#include "game/progress/ClassWideValues.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/EquippedWeapons.h"
#include "game/weapons/Marksman.h"
#include "game/weapons/WeaponFeel.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerCamera.h"
#include "kit/ScopeSteps.h"
#include "services/minimap/MiniMap.h"

namespace ws::game {

ProgressStore& HuntingRules::store() const {
    return runtime_.Store();
}

float HuntingRules::ToughnessBonus() const {
    // Level 10, for example, gives a bonus of 40.
    return kToughnessPerLevel * static_cast<float>(CurrentLevel(store()));
}

int HuntingRules::Difficulty() const {
    return CurrentLevel(store());
}

int HuntingRules::HardestDifficulty() const {
    return missions::MissionCatalogue::Current().Count();
}

void HuntingRules::NpcKilled(kit::DamageReceiver& receiver) {
    // This comes first because LastKillHitZone below reads what it stores. When no shot made the
    // kill the zone is null, and HuntStats then ignores the point.
    RememberLastKill(receiver);
    if (HuntStats* stats = HuntStats::instance.TryGet()) {
        Vec3 point{0.0f};
        const Collider* zone = LastKillHitZone(point);
        stats->RecordKill(receiver.npcType, zone, point);
    }
    // The counter goes up before the notice reads it back, so the number shown includes this kill.
    store().AddInt(keys::EnemyKilled, 1);
    if (GameplayControl* live = GameplayControl::instance.TryGet())
        live->ShowKillNotice(store().GetInt(keys::EnemyKilled, 0));
}

void HuntingRules::RememberLastKill(const kit::DamageReceiver& receiver) {
    Collider* biggest = nullptr;
    for (const Handle<GameObject>& zone : receiver.hitZones) {
        const GameObject* object = zone.TryGet();
        if (!object || !object->CompareTag(kit::kFleshTag)) continue;
        // A strict comparison keeps the first of equally big colliders. If no zone carries the
        // flesh tag, the result is null and replaces the flesh of the previous kill.
        for (Collider* collider : object->GetComponents<Collider>())
            if (!biggest || collider->BoundsRadius() > biggest->BoundsRadius()) biggest = collider;
    }
    lastKillFlesh_ = biggest;
    // The shot that landed just before this kill made it when it struck one of its zones.
    lastKillZone_.Reset();
    // Hit zones are game objects while the shot remembers a collider, so the match is made on the
    // collider's owner. If a shot wounds one animal and another then dies in an explosion, the
    // owner is not among the dead one's zones and the kill gets no hit zone.
    const Collider* struck = lastShotZone_.TryGet();
    for (const Handle<GameObject>& zone : receiver.hitZones)
        if (struck && zone.TryGet() == &struck->gameObject()) {
            lastKillZone_ = lastShotZone_;
            lastKillPoint_ = lastShotPoint_;
        }
    // One remembered shot serves one kill at most; left in place, it could be matched again at a
    // later one.
    lastShotZone_.Reset();
}

Collider* HuntingRules::LastKillHitZone(Vec3& point) const {
    Collider* zone = lastKillZone_.TryGet();
    // The caller's point is written only when there is a zone to go with it.
    if (zone) point = lastKillPoint_;
    return zone;
}

void HuntingRules::ShotFired() {
    if (HuntStats* stats = HuntStats::instance.TryGet()) stats->RecordShot();
}

void HuntingRules::ShotLanded(const Vec3& point, Collider& collider, kit::DamageReceiver* target) {
    // A shot that met no damage receiver stays a shot without a hit: ShotFired has counted it, and
    // neither the tally of hits nor the marker changes.
    if (!target) return;
    lastShotZone_ = &collider;
    lastShotPoint_ = point;
    if (HuntStats* stats = HuntStats::instance.TryGet()) stats->RecordHit(point, collider);
    if (GameplayControl* live = GameplayControl::instance.TryGet()) live->ShowHitMarker();
}

void HuntingRules::PlayerHurt(kit::PlayerBody& body, float, GameObject* attacker) {
    GameplayControl* live = GameplayControl::instance.TryGet();
    if (!live) return;
    std::string species;
    if (attacker) {
        const auto* receiver = attacker->GetComponentInParent<kit::DamageReceiver>();
        // The attacker may be a child object, so the receiver is sought up through its parents.
        // Without a receiver, or with an empty type, the object's own name stands in; with no
        // attacker the species stays empty.
        species = receiver && !receiver->npcType.empty() ? receiver->npcType : attacker->name;
    }
    live->ShowPlayerHurt(species, body.IsDead());
}

void HuntingRules::PlayerKilled(kit::PlayerBody&) {
    store().SetInt(keys::PlayerKill, 1);
}

std::optional<float> HuntingRules::LookSensitivity() const {
    const ProgressStore& store = this->store();
    // An unset key gives no value at all, which keeps it distinct from a stored sensitivity of 0.
    if (!store.HasKey(keys::MouseSensitivity)) return std::nullopt;
    return store.GetFloat(keys::MouseSensitivity, 0.0f);
}

kit::WeaponStats HuntingRules::DefaultWeapon() const {
    return LevelWeapon(CurrentLevel(store()));
}

kit::WeaponStats HuntingRules::LevelWeapon(int level) {
    // Levels outside the campaign get the figures of its nearest end. Level 1 gives damage 60 and
    // 5 rounds; level 21 gives 60 + 2.5 * 20 = 110 and 6 rounds.
    const int clamped = std::clamp(level, kFirstLevel, LastLevel());
    kit::WeaponStats stats;
    stats.damage = 60.0f + 2.5f * static_cast<float>(clamped - 1);
    stats.magazineSize = clamped < 20 ? 5 : (clamped < 40 ? 6 : 8);
    stats.reloadTime = 1.6f;
    stats.fireInterval = 0.45f;
    stats.range = 400.0f;
    // The scope steps depend on the range, so it has to be set before this call.
    stats.scopeSteps = kit::ScopeSteps::For(stats.scopedFieldOfView, stats.range);
    return stats;
}

bool HuntingRules::Autofire() const {
    return store().GetInt(keys::Autofire, 0) == 1;
}

std::optional<Vec3> HuntingRules::BulletWind() const {
    if (!Marksman::On(store())) return std::nullopt;
    return Marksman::WindFor(CurrentLevel(store()));
}

void HuntingRules::BulletsLeft(int bulletsLeft) {
    if (GameplayControl* live = GameplayControl::instance.TryGet(); live && live->Hud().BulletsLeftText)
        live->Hud().BulletsLeftText->text = std::to_string(bulletsLeft);
}

void HuntingRules::Magazine(int bulletsLeft, int magazineSize, bool reloading) {
    BulletsLeft(bulletsLeft);
    if (GameplayControl* live = GameplayControl::instance.TryGet())
        live->ShowMagazine(magazineSize, reloading);
}

std::optional<kit::WeaponStats> HuntingRules::StoreWeapon(int weaponNumber, int damageLevel, int bulletsLevel,
                                                          int rangeLevel) {
    if (weaponNumber < 1 || weaponNumber > 10) return std::nullopt;
    const bool sniper = weaponNumber > 5;
    // Both families count from 1 within themselves: weapon 8 is the third sniper rifle, so p is 3
    // and step is 2.
    const int p = sniper ? weaponNumber - 5 : weaponNumber;
    const auto step = static_cast<float>(p - 1);
    const auto level = [](int value) { return static_cast<float>(std::clamp(value, 0, kTopUpgradeLevel)); };
    kit::WeaponStats stats;
    stats.name = (sniper ? "sniper" : "rifle") + std::to_string(p);
    // A rifle spends many light rounds; a sniper rifle few heavy ones from far off.
    const float baseDamage = sniper ? 85.0f + 15.0f * step : 22.0f + 4.0f * step;
    const float baseRange = sniper ? 350.0f + 50.0f * step : 120.0f + 15.0f * step;
    const int baseMagazine = sniper ? 5 + (p - 1) / 2 : 24 + 3 * (p - 1);
    // Upgrades scale the base figures rather than each other. Weapon 8 starts at damage 115, range
    // 450 and 6 rounds; damage level 2, range level 5 and bullets level 3 make that 149.5, 675 and
    // 9.
    stats.damage = baseDamage * (1.0f + 0.15f * level(damageLevel));
    stats.range = baseRange * (1.0f + 0.1f * level(rangeLevel));
    stats.magazineSize = baseMagazine + static_cast<int>(level(bulletsLevel)) * (sniper ? 1 : 4);
    stats.fireInterval = sniper ? 1.0f : 0.11f;
    WeaponFeel::ForStoreWeapon(weaponNumber, bulletsLevel, rangeLevel, stats);
    // Set after the WeaponFeel call, so this value stands whatever that call did, and before the
    // scope steps, which are worked out from it.
    stats.scopedFieldOfView = sniper ? 15.0f - step : 35.0f;
    stats.scopeSteps = kit::ScopeSteps::For(stats.scopedFieldOfView, stats.range);
    return stats;
}

namespace {
// A weapon number the player may carry: a store weapon that is owned.
int Owned(const ProgressStore& store, int weaponNumber) {
    // The first weapon of each family needs no ownership key. For the others anything but a stored
    // 1 gives 0, which Carried treats as an empty place.
    if (weaponNumber == 1 || weaponNumber == 6) return weaponNumber;
    if (weaponNumber >= 2 && weaponNumber <= 5)
        return store.GetInt(keys::RifleOwned(weaponNumber), 0) == 1 ? weaponNumber : 0;
    if (weaponNumber >= 7 && weaponNumber <= 10)
        return store.GetInt(keys::SniperOwned(weaponNumber - 5), 0) == 1 ? weaponNumber : 0;
    return 0;
}
}  // namespace

kit::CarriedWeapons HuntingRules::Carried() const {
    const ProgressStore& store = this->store();
    // Ownership is checked on each read, so a stored choice the player does not own counts as
    // empty. One empty place stays empty while the other is filled; the fallback needs both to be
    // 0.
    kit::CarriedWeapons carried{Owned(store, store.GetInt(keys::PrimaryWeapon, 0)),
                                Owned(store, store.GetInt(keys::SecondaryWeapon, 0))};
    // Nothing equipped yet: the first rifle, which every player owns.
    if (carried.primary == 0 && carried.secondary == 0) carried.primary = 1;
    return carried;
}

kit::WeaponStats HuntingRules::CarriedStats(int weaponNumber) const {
    const ProgressStore& store = this->store();
    const bool sniper = weaponNumber > 5;
    const int p = sniper ? weaponNumber - 5 : weaponNumber;
    // The upgrade keys use the number within the family, while StoreWeapon takes the full weapon
    // number. A number outside 1 to 10 gets no store weapon and falls back to the level's default
    // rifle.
    const std::optional<kit::WeaponStats> stats =
        sniper ? StoreWeapon(weaponNumber, store.GetInt(keys::SniperDamage(p), 0),
                             store.GetInt(keys::SniperBullets(p), 0), store.GetInt(keys::SniperRange(p), 0))
               : StoreWeapon(weaponNumber, store.GetInt(keys::RifleDamage(p), 0),
                             store.GetInt(keys::RifleBullets(p), 0), store.GetInt(keys::RifleRange(p), 0));
    return stats ? *stats : DefaultWeapon();
}

bool HuntingRules::BurstFire(int weaponNumber) const {
    // Sniper rifles have no burst, whatever their burst key holds.
    return weaponNumber >= 1 && weaponNumber <= 5 && store().GetInt(keys::RifleBurst(weaponNumber), 0) == 1;
}

void HuntingRules::PlayerHealthChanged(float current, float max) {
    store().SetFloat(keys::PlayerHealth, current);
    store().SetFloat(keys::PlayerMax, max);
}

void HuntingRules::HeadShot(kit::DamageReceiver&) {
    store().AddInt(keys::HeadShots, 1);
}

kit::WeaponSlotLayout HuntingRules::SlotLayout() const {
    return {kSlotCount, kFirstRifleSlot, kFirstShotgunSlot};
}

void HuntingRules::LoadEquipped(kit::WeaponHolder& holder) {
    EquippedWeapons::Load(store(), holder);
}

void HuntingRules::PlayerCameraStarted(kit::PlayerCamera& camera) {
    // Scaled time: a level paused in its first second keeps the third-person view until it runs again.
    Handle<kit::PlayerCamera> handle(&camera);
    // The delayed call holds a handle, not the bare pointer, because the camera may be destroyed
    // within that second; TryGet then gives null and nothing is switched.
    runtime_.Tweens()
        .DelayedCall(1.0f,
                     [handle] {
                         if (kit::PlayerCamera* live = handle.TryGet()) live->SetThirdPerson(false);
                     })
        .BindTo(camera.gameObject());
    if (services::MiniMap* map = services::MiniMap::instance.TryGet())
        map->SetFollowTarget(&camera.gameObject());
}

void InstallGame(Runtime& runtime) {
    // Registered under the kit's interface type, so the kit can find the rules without knowing
    // this class. The rules keep a reference to the runtime, which must therefore outlive them.
    runtime.Context().Install<kit::KitRules>(std::make_shared<HuntingRules>(runtime));
    runtime.Context().Install(std::make_shared<ClassWideValues>());
}

}  // namespace ws::game
