#pragma once
// Brings an extra herd into the level once "EnemyKilled" reaches WaveCondition:
// the herd appears 120 units back and runs to its place in WaveComingTime seconds.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class ExtraRunAnimalsWave : public Component {
  public:
    static Handle<ExtraRunAnimalsWave> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool hasWaveCome = false;
    float WaveCondition = 0.0f;
    float WaveComingTime = 8.0f;
    // The herd object, inactive until it comes.
    Handle<GameObject> Wave;
};

}  // namespace ws::game
