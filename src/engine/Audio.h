#pragma once
// Audio as state: sources say what should sound, the front-end synthesises it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {

enum class SpeakerMode { Mono, Stereo, Surround };

struct SoundEvent {
    std::string clip;
    float volume = 1.0f;
    Vec3 position{0.0f};
    bool spatial = false;
};

class AudioState {
  public:
    float masterVolume = 1.0f;
    SpeakerMode speakerMode = SpeakerMode::Stereo;
    int outputResets = 0;
    // One-shots and plays since the front-end last took them.
    std::vector<SoundEvent> TakeEvents() {
        std::vector<SoundEvent> out;
        out.swap(events_);
        return out;
    }
    void Push(SoundEvent event) {
        if (events_.size() < 256) events_.push_back(std::move(event));
    }

  private:
    std::vector<SoundEvent> events_;
};

// The master volume of the current runtime.
class AudioListener : public Component {
  public:
    static float Volume();
    static void SetVolume(float volume);
};

class AudioSettings {
  public:
    // Restarts the audio output with a speaker mode (the front-end reopens its device).
    static void Reset(SpeakerMode mode);
};

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false;

    void Play();
    void Stop() { playing_ = false; }
    void PlayOneShot(const std::string& oneShotClip, float scale = 1.0f);
    bool IsPlaying() const { return playing_; }
    void OnEnable() override;
    void OnDisable() override { playing_ = false; }

  private:
    bool playing_ = false;
};

}  // namespace ws
