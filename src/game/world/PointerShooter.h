#pragma once
// Shooting by pointing: when the fire button goes down, a ray goes from the main
// camera through the pointer; a target tagged "Enemy" that it meets hears the shot
// and is sent "GetDamage" with this shooter's power. Every shot is reported to the
// range's notice, hit or miss.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class AudioSource;
}

namespace ws::game {

class RangeHitNotice;

class PointerShooter : public Component {
  public:
    void Update() override;
    // The shot at a pointer position in window pixels (y upwards); true when it hit a target.
    bool ShootAt(float pointerX, float pointerY);

    int power = 1;
    float range = 500.0f;
    std::string shotClip = "rifle_shot";
    Handle<AudioSource> audioSource;
    Handle<RangeHitNotice> notice;
};

}  // namespace ws::game
