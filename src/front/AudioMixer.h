#pragma once
// SDL audio output: mixes the playing voices in SDL's audio thread. With no
// audio device (a CI machine) it falls back to SDL's dummy driver and runs on.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "front/SoundBank.h"

namespace ws::front {

class AudioMixer {
  public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False only when not even the dummy driver opens; the game runs silent then.
    bool Open(int channels = 2);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    const std::string& Driver() const { return driver_; }

    // A one-shot; pan -1 left .. 1 right.
    void Play(const SoundSamples& samples, float volume, float pan = 0.0f);
    // The one looping music voice; volume 0 keeps it silent (it fades).
    void SetMusic(const SoundSamples& samples, float volume);
    // The one looping ambient voice (wind, birds), beside the music; null or volume 0: none.
    void SetAmbience(const SoundSamples& samples, float volume);
    void SetMasterVolume(float volume);
    int ActiveVoices() const;
    // Reopens the device (the engine's output reset).
    void Reset(int channels);

  private:
    struct Voice {
        SoundSamples samples;
        std::size_t position = 0;
        float left = 1.0f;
        float right = 1.0f;
    };
    static void Callback(void* self, std::uint8_t* stream, int length);
    void Mix(float* out, int frames);

    std::uint32_t device_ = 0;
    int channels_ = 2;
    bool ownsSubsystem_ = false;
    std::string driver_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    SoundSamples music_;
    std::size_t musicPosition_ = 0;
    float musicVolume_ = 0.0f;
    float musicGain_ = 0.0f;  // follows musicVolume_ smoothly
    float master_ = 1.0f;
    SoundSamples ambience_;
    std::size_t ambiencePosition_ = 0;
    float ambienceVolume_ = 0.0f;
    float ambienceGain_ = 0.0f;
};

}  // namespace ws::front
