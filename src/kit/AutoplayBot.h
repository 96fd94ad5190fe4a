#pragma once
// A bot that plays as a player would while autoplay is on: it picks the nearest
// living target it can see, turns the view towards it through the look angles,
// scopes in, waits until the crosshair is on it and fires through the weapon,
// reloading when empty. It never touches damage or the animals themselves.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws::kit {

class DamageReceiver;
class MouseLook;
class PlayerController;
class Weapon;

class AutoplayBot : public Component {
  public:
    void Update() override;

    // The nearest living target whose body the camera can see; null when none.
    DamageReceiver* PickTarget(Vec3& aimPoint) const;

    Handle<Weapon> weapon;
    Handle<MouseLook> look;
    Handle<PlayerController> controller;
    float turnDegreesPerSecond = 240.0f;
    float maxRange = 400.0f;
    // Seconds the crosshair must rest on the target before the shot.
    float settleSeconds = 0.1f;
    // Seconds between two target searches.
    float retargetSeconds = 0.25f;

    Handle<DamageReceiver> target;
    int shotsFired = 0;

  private:
    bool AimPointOf(const DamageReceiver& receiver, const Vec3& from, Vec3& point) const;

    Vec3 aimPoint_{0.0f};
    float settled_ = 0.0f;
    float retarget_ = 0.0f;
};

}  // namespace ws::kit
