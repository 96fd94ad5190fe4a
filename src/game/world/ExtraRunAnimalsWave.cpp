/*
 * Polls the kill count each frame and, once it reaches the threshold, activates the herd and
 * slides it to its parent's origin.
 */
#include "game/world/ExtraRunAnimalsWave.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

Handle<ExtraRunAnimalsWave> ExtraRunAnimalsWave::instance;

namespace {
const Vec3 kWaveStartOffset(0.0f, 0.0f, -120.0f);
}

void ExtraRunAnimalsWave::Awake() {
    instance = Handle<ExtraRunAnimalsWave>(this);
}

void ExtraRunAnimalsWave::Start() {
    hasWaveCome = false;
}

void ExtraRunAnimalsWave::Update() {
    const float killed = static_cast<float>(Store().GetInt(keys::EnemyKilled, 0));
    // The flag makes the wave come once per Start; a WaveCondition of 0 brings it on the first
    // update.
    if (!(WaveCondition <= killed) || hasWaveCome) return;
    hasWaveCome = true;
    GameObject& wave = Wave.Get();
    wave.SetActive(true);
    wave.transform.localPosition = kWaveStartOffset;
    Tweens().LocalMove(wave.transform, Vec3(0.0f), WaveComingTime).BindTo(wave);
}

}  // namespace ws::game
