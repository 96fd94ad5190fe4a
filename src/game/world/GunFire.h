#pragma once
// The final-shot bullet. On its first frame the main camera stops drawing (the
// bullet's own camera shows the flight), the shot sounds and the world almost
// stops. Every frame it moves a fixed step towards the class-wide target, so it
// keeps its pace in the frozen world. The first flesh it enters takes 1000 damage;
// three game seconds later the main camera draws again and the bullet goes.
// With the "Marksman" setting on, the bullet follows the flight a real one takes
// to its target (kit::Ballistics: up over the line from the muzzle and falling
// into the target, pushed by the wind), at the same pace along that line.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "kit/Ballistics.h"

namespace ws {
class AudioSource;
class GameObject;
}  // namespace ws

namespace ws::game {

class GunFire : public Component {
  public:
    static constexpr float kStep = 0.4f;  // units per frame, not per second
    static constexpr float kSlowTimeScale = 0.0001f;
    static constexpr float kDamage = 1000.0f;
    static constexpr double kCleanUpSeconds = 3.0;

    // What every bullet flies to; empty: the bullet stays where it is.
    static Handle<GameObject> bulletTarget;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Flying at a target or showing its strike: the shot is still on screen. A bullet
    // without a target goes nowhere and shows nothing worth waiting for.
    bool InFlight() const { return once || bulletTarget; }

    Handle<GameObject> cameraMain;
    Handle<GameObject> bulletModel;
    Handle<AudioSource> bulletshooter;
    std::string clipshoot;
    std::string shotsound;

  private:
    Sequence CleanUp();
    // The next point of the flight towards `goal`; at it once within one step.
    Vec3 NextPoint(const Vec3& position, const Vec3& goal);
    // Contacts come with physics steps, and the near-frozen world runs one every
    // 200 real seconds: the bullet looks for what it touches itself each frame.
    void TouchWhatItReaches();

    bool once = false;
    std::optional<kit::Ballistics> flight_;
    Vec3 start_{0.0f};
    float flown_ = 0.0f;
};

}  // namespace ws::game
