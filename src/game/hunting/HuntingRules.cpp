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
#include "game/progress/ClassWideValues.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/EquippedWeapons.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerCamera.h"
#include "services/minimap/MiniMap.h"

namespace ws::game {

ProgressStore& HuntingRules::store() const {
    return runtime_.Store();
}

float HuntingRules::ToughnessBonus() const {
    return kToughnessPerLevel * static_cast<float>(CurrentLevel(store()));
}

int HuntingRules::Difficulty() const {
    return CurrentLevel(store());
}

void HuntingRules::NpcKilled(kit::DamageReceiver& receiver) {
    RememberLastKill(receiver);
    store().AddInt(keys::EnemyKilled, 1);
    if (GameplayControl* live = GameplayControl::instance.TryGet())
        live->ShowKillNotice(store().GetInt(keys::EnemyKilled, 0));
}

void HuntingRules::RememberLastKill(const kit::DamageReceiver& receiver) {
    Collider* biggest = nullptr;
    for (const Handle<GameObject>& zone : receiver.hitZones) {
        const GameObject* object = zone.TryGet();
        if (!object || !object->CompareTag(kit::kFleshTag)) continue;
        for (Collider* collider : object->GetComponents<Collider>())
            if (!biggest || collider->BoundsRadius() > biggest->BoundsRadius()) biggest = collider;
    }
    lastKillFlesh_ = biggest;
}

void HuntingRules::ShotLanded(const Vec3&, Collider&, kit::DamageReceiver* target) {
    if (!target) return;
    if (GameplayControl* live = GameplayControl::instance.TryGet()) live->ShowHitMarker();
}

void HuntingRules::PlayerHurt(kit::PlayerBody& body, float, GameObject* attacker) {
    GameplayControl* live = GameplayControl::instance.TryGet();
    if (!live) return;
    std::string species;
    if (attacker) {
        const auto* receiver = attacker->GetComponentInParent<kit::DamageReceiver>();
        species = receiver && !receiver->npcType.empty() ? receiver->npcType : attacker->name;
    }
    live->ShowPlayerHurt(species, body.IsDead());
}

void HuntingRules::PlayerKilled(kit::PlayerBody&) {
    store().SetInt(keys::PlayerKill, 1);
}

std::optional<float> HuntingRules::LookSensitivity() const {
    const ProgressStore& store = this->store();
    if (!store.HasKey(keys::MouseSensitivity)) return std::nullopt;
    return store.GetFloat(keys::MouseSensitivity, 0.0f);
}

kit::WeaponStats HuntingRules::DefaultWeapon() const {
    return LevelWeapon(CurrentLevel(store()));
}

kit::WeaponStats HuntingRules::LevelWeapon(int level) {
    const int clamped = std::clamp(level, kFirstLevel, kLastLevel);
    kit::WeaponStats stats;
    stats.damage = 60.0f + 2.5f * static_cast<float>(clamped - 1);
    stats.magazineSize = clamped < 20 ? 5 : (clamped < 40 ? 6 : 8);
    stats.reloadTime = 1.6f;
    stats.fireInterval = 0.45f;
    stats.range = 400.0f;
    return stats;
}

bool HuntingRules::Autofire() const {
    return store().GetInt(keys::Autofire, 0) == 1;
}

void HuntingRules::BulletsLeft(int bulletsLeft) {
    if (GameplayControl* live = GameplayControl::instance.TryGet(); live && live->BulletsLeftText)
        live->BulletsLeftText->text = std::to_string(bulletsLeft);
}

void HuntingRules::Magazine(int bulletsLeft, int magazineSize, bool reloading) {
    BulletsLeft(bulletsLeft);
    if (GameplayControl* live = GameplayControl::instance.TryGet())
        live->ShowMagazine(magazineSize, reloading);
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
    runtime.Context().Install<kit::KitRules>(std::make_shared<HuntingRules>(runtime));
    runtime.Context().Install(std::make_shared<ClassWideValues>());
}

}  // namespace ws::game
