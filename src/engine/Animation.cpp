/*
 * Advances animation clocks by the frame's delta time and works out which pose a model is in. Play
 * calls choose a state or clip, the updates move its time on, and PoseMap only reads the result.
 */
#include "engine/Animation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ws {

void Animator::Play(const std::string& state, int /*layer*/, float time) {
    currentState = state;
    normalizedTime = time;
}

void Animator::Update() {
    const float length = ClipLength(currentState);
    // An unknown clip has length 0 and leaves the time alone, which also avoids dividing by zero.
    // With speed 2, a 4 second clip and a 0.02 second frame, the time grows by 0.01.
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

bool PoseMap::Holds(const PoseCue& cue, const Animator* animator, const Animation* animation) {
    if (animator && !cue.parameter.empty()) {
        // A cue with a threshold reads the float, otherwise the bool. A miss still falls through
        // to the clip test.
        if (cue.above ? animator->GetFloat(cue.parameter) > *cue.above : animator->GetBool(cue.parameter))
            return true;
    }
    if (cue.clip.empty()) return false;
    return (animator && animator->currentState == cue.clip) || (animation && animation->IsPlaying(cue.clip));
}

Pose PoseMap::Current() const {
    const GameObject& object = gameObject();
    const Animator* animator = object.GetComponentInChildren<Animator>();
    const Animation* animation = object.GetComponentInChildren<Animation>();
    // Order is priority: a dead model whose run flag is still set shows as dead.
    for (Pose pose : {Pose::Dead, Pose::Attack, Pose::Run, Pose::Walk})
        if (Holds(Cue(pose), animator, animation)) return pose;
    return Pose::Idle;
}

}  // namespace ws
