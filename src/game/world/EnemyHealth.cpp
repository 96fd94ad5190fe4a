#include "game/world/EnemyHealth.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ws::game {

EnemyHealth::EnemyHealth() {
    Bind("GetDamage", &EnemyHealth::GetDamage);
}

void EnemyHealth::Start() {
    anim = GetComponent<Animation>();
    if (!anim) Log::Error("EnemyHealth on " + gameObject().name + " has no animation to play");
}

void EnemyHealth::Update() {
    Animation* animation = anim.TryGet();
    if (!animation) return;  // reported once, on the first frame
    const char* clip = Health > 0.0f ? "Idle" : "Death";
    // Asking again for the clip already playing must not rewind it.
    if (!animation->IsPlaying(clip)) animation->Play(clip);
}

void EnemyHealth::GetDamage(int damage) {
    Health = Health - static_cast<float>(damage);
}

}  // namespace ws::game
