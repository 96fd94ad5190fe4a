#pragma once
// Animation state: controller parameters and the legacy clip player. The
// front-end poses models from it; game code reads and sets it.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace ws {

class Animator : public Component {
  public:
    void SetBool(const std::string& parameter, bool value) { bools[parameter] = value; }
    bool GetBool(const std::string& parameter) const {
        auto found = bools.find(parameter);
        return found != bools.end() && found->second;
    }
    void SetFloat(const std::string& parameter, float value) { floats[parameter] = value; }
    float GetFloat(const std::string& parameter) const {
        auto found = floats.find(parameter);
        return found == floats.end() ? 0.0f : found->second;
    }
    void SetTrigger(const std::string& parameter) { triggers[parameter] = true; }
    // Jumps to a state at a normalised time (0 start, 1 end).
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    float ClipLength(const std::string& clip) const {
        auto found = clipLengths.find(clip);
        return found == clipLengths.end() ? 0.0f : found->second;
    }
    void Update() override;

    float speed = 1.0f;
    std::string currentState;
    float normalizedTime = 0.0f;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::map<std::string, bool> triggers;
    std::map<std::string, float> clipLengths;  // seconds
};

// The legacy clip player: named clips played one at a time.
class Animation : public Component {
  public:
    bool Play(const std::string& clip);
    void Stop() { playing.clear(); }
    bool IsPlaying(const std::string& clip) const { return playing == clip; }
    void Update() override;

    std::map<std::string, float> clips;  // name -> length in seconds
    std::string playing;
    float clipTime = 0.0f;
    bool loop = false;
};

// The poses a drawn model can take.
enum class Pose { Idle, Walk, Run, Attack, Dead };
inline constexpr std::size_t kPoseCount = 5;

// What one pose is called on a model. It holds while the animator's bool
// `parameter` is set, or its float `parameter` is above `above` (when `above` is
// given), or while the animator's state or the clip player's clip is `clip`.
// Empty names never match.
struct PoseCue {
    std::string parameter;
    std::optional<float> above;
    std::string clip;
};

// A model's template names its poses here, next to the model's Animator or
// Animation, so whoever draws the model needs no guess from parameter names.
class PoseMap : public Component {
  public:
    PoseMap& Set(Pose pose, PoseCue cue) {
        cues[static_cast<std::size_t>(pose)] = std::move(cue);
        return *this;
    }
    const PoseCue& Cue(Pose pose) const { return cues[static_cast<std::size_t>(pose)]; }
    // The pose the model is in: the first that holds of dead, attack, run, walk;
    // idle when none does. Reads the Animator and Animation on this object or its children.
    Pose Current() const;
    static bool Holds(const PoseCue& cue, const Animator* animator, const Animation* animation);

    std::array<PoseCue, kPoseCount> cues;
};

}  // namespace ws
