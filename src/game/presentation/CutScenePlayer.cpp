#include "game/presentation/CutScenePlayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace ws::game {

namespace {
// Escape is the pause key and stays one: the cut-scene then waits with the level.
constexpr const char* kSkipKeys[] = {"Space", "Return", "KeypadEnter"};
}  // namespace

void CutScenePlayer::OnEnable() {
    elapsed_ = 0.0f;
    if (GameObject* camera = mover.TryGet()) camera->transform.SetPosition(from);
    for (const auto& object : hiddenWhilePlaying)
        if (GameObject* live = object.TryGet()) live->SetActive(false);
}

bool CutScenePlayer::SkipPressed() const {
    if (Input::GetMouseButtonDown(0)) return true;
    return std::any_of(std::begin(kSkipKeys), std::end(kSkipKeys),
                       [](const char* key) { return Input::GetKeyDown(key); });
}

void CutScenePlayer::Update() {
    if (finished_) return;
    // A paused level holds the cut-scene where it is, the skip keys included.
    if (Time::TimeScale() == 0.0f) return;
    elapsed_ += Time::DeltaTime();
    const float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (GameObject* camera = mover.TryGet()) camera->transform.SetPosition(from + (to - from) * eased);
    if (t >= 1.0f || SkipPressed()) Finish();
}

void CutScenePlayer::Finish() {
    if (finished_) return;
    finished_ = true;
    if (GameObject* rig = gameplay.TryGet()) rig->SetActive(true);
    for (const auto& object : hiddenWhilePlaying)
        if (GameObject* live = object.TryGet()) live->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace ws::game
