#include "engine/Animation.h"

#include "engine/Time.h"

namespace ws {

void Animator::Play(const std::string& state, int /*layer*/, float time) {
    currentState = state;
    normalizedTime = time;
}

void Animator::Update() {
    const float length = ClipLength(currentState);
    if (length > 0.0f) normalizedTime += Time::DeltaTime() * speed / length;
}

bool Animation::Play(const std::string& clip) {
    if (!clips.contains(clip)) return false;
    playing = clip;
    clipTime = 0.0f;
    return true;
}

void Animation::Update() {
    if (playing.empty()) return;
    clipTime += Time::DeltaTime();
    auto found = clips.find(playing);
    if (found != clips.end() && clipTime >= found->second) {
        if (loop)
            clipTime = 0.0f;
        else
            playing.clear();
    }
}

}  // namespace ws
