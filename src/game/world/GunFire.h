#pragma once
// The final-shot bullet. On its first frame the main camera stops drawing (the
// bullet's own camera shows the flight), the shot sounds and the world almost
// stops. Every frame it moves a fixed step towards the class-wide target, so it
// keeps its pace in the frozen world. The first flesh it enters takes 1000 damage;
// three game seconds later the main camera draws again and the bullet goes.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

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
    // Contacts come with physics steps, and the near-frozen world runs one every
    // 200 real seconds: the bullet looks for what it touches itself each frame.
    void TouchWhatItReaches();

    bool once = false;
};

}  // namespace ws::game
