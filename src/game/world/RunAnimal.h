#pragma once
// A running animal's own death presentation. Alive it moves nothing (its herd
// carries it); dead it leaves the herd, falls ("Dead") and slides backwards.
// The kill itself is counted by the kit's damage receiver, never here.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Animator;
class AudioSource;
}  // namespace ws

namespace ws::game {

class RunAnimal : public Component {
  public:
    static Handle<RunAnimal> instance;

    RunAnimal();
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Die();
    void AssignAnimator();

    Handle<AudioSource> audioSource;
    std::string DieSound;
    float backSpeed = 0.0f;
    Handle<Animator> RunAnimalAnimator;
    bool isDead = false;
};

}  // namespace ws::game
