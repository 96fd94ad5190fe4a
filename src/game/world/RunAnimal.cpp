/*
 * Switches an animal from being carried by its parent to sliding on its own once Die sets isDead.
 * AssignAnimator looks up the animator and audio source that Die uses and sets the sliding speed,
 * so it has to run before Die unless those fields are filled otherwise.
 */
#include "game/world/RunAnimal.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace ws::game {

Handle<RunAnimal> RunAnimal::instance;

RunAnimal::RunAnimal() {
    Bind("Die", &RunAnimal::Die);
    Bind("AssignAnimator", &RunAnimal::AssignAnimator);
}

void RunAnimal::Awake() {
    // With several animals, the last one to wake holds the shared handle.
    instance = Handle<RunAnimal>(this);
}

void RunAnimal::Update() {
    if (isDead) {
        // Backwards in the animal's own space.
        Transform& own = transform();
        // At speed 20 and a frame of 0.02 seconds this is 0.4 units back along the animal's own z
        // axis.
        own.localPosition += own.localRotation * Vec3(0.0f, 0.0f, -backSpeed * Time::DeltaTime());
        // Detached, it slides over the landscape's ground where there is one.
        if (!own.Parent())
            own.localPosition.y =
                Physics::GroundHeight(own.localPosition.x, own.localPosition.z, own.localPosition.y);
    }
    if (Input::GetKeyDown("T")) Die();
}

void RunAnimal::OnCollisionEnter(const Collision& collision) {
    const std::string other = collision.gameObject ? collision.gameObject->name : std::string();
    Log::Info("Run Animal Collided with: " + other);
}

void RunAnimal::Die() {
    // Leaving the parent first lets Update take the ground height branch.
    gameObject().SetParent(nullptr, true);
    RunAnimalAnimator->SetBool("Dead", true);
    isDead = true;
    if (!DieSound.empty()) audioSource->PlayOneShot(DieSound);
}

void RunAnimal::AssignAnimator() {
    RunAnimalAnimator = Handle<Animator>(GetComponent<Animator>());
    audioSource = Handle<AudioSource>(GetComponent<AudioSource>());
    backSpeed = 20.0f;
}

}  // namespace ws::game
