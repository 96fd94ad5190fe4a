/*
 * Plays one-shot sounds, one music loop and one ambient loop through a single SDL device. Play and
 * the setters change voices, loops and target volumes under mutex_; SDL's thread calls Callback,
 * which hands the buffer to Mix, and Mix takes the same lock to add everything up. Play does
 * nothing until Open has succeeded, while loops and volumes may be set earlier and are picked up
 * once the device runs.
 */
#include "front/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace ws::front {

AudioMixer::~AudioMixer() {
    Close();
}

namespace {

// True when the kernel reports no sound card: SDL's ALSA attempt would only fill
// the terminal with libasound's complaints before falling through.
bool NoSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    if (!std::getline(cards, line)) return true;
    return line.find("no soundcards") != std::string::npos;
}

}  // namespace

bool AudioMixer::Open(int channels) {
    channels_ = channels >= 2 ? 2 : 1;
    // A driver named in the environment is left alone. Without a card the list skips ALSA and ends
    // in dummy, so that the start can still succeed.
    if (!std::getenv("SDL_AUDIODRIVER") && NoSoundCard()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio output (") + SDL_GetError() + "), using the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Sound is off: ") + SDL_GetError());
            return false;
        }
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundBank::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With 0 for the allowed changes SDL converts to exactly the wanted format, so have is not
    // looked at and Mix can count on float samples and channels_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Cannot open an audio device (") + SDL_GetError() +
                     "), using the dummy driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (device_ == 0) {
            Log::Warning("Sound is off: no audio device");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
            return false;
        }
    }
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
    Log::Info("Audio driver: " + driver_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::Close() {
    // The device goes before the lock is taken: closing waits for the audio thread, and that
    // thread may itself be waiting for mutex_ in Mix.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    std::lock_guard lock(mutex_);
    voices_.clear();
}

// Close drops the one-shots, but both loops keep their samples, position and gain, so they carry
// on where they stopped.
void AudioMixer::Reset(int channels) {
    Close();
    Open(channels);
}

void AudioMixer::Play(const SoundSamples& samples, float volume, float pan) {
    if (!samples || samples->empty() || device_ == 0) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    Voice voice;
    voice.samples = samples;
    // The side the sound leans to stays at full volume and the other drops: pan 0.5 gives left 0.5
    // and right 1, pan 0 gives 1 and 1.
    voice.left = volume * std::min(1.0f, 1.0f - pan);
    voice.right = volume * std::min(1.0f, 1.0f + pan);
    std::lock_guard lock(mutex_);
    if (voices_.size() >= 32) voices_.erase(voices_.begin());  // the oldest gives way
    voices_.push_back(std::move(voice));
}

void AudioMixer::SetMusic(const SoundSamples& samples, float volume) {
    std::lock_guard lock(mutex_);
    // Passing the same track again only changes its volume. A new one must start at 0, as the old
    // position could lie past its end.
    if (music_ != samples) {
        music_ = samples;
        musicPosition_ = 0;
    }
    musicVolume_ = std::max(0.0f, volume);
}

void AudioMixer::SetAmbience(const SoundSamples& samples, float volume) {
    std::lock_guard lock(mutex_);
    // Null keeps the old loop and sets its target to 0, so it fades out; null music, by contrast,
    // stops at once.
    if (samples && ambience_ != samples) {
        ambience_ = samples;
        ambiencePosition_ = 0;
    }
    ambienceVolume_ = samples ? std::max(0.0f, volume) : 0.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Callback(void* self, std::uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // length is in bytes: 8192 bytes in stereo are 8192 / 4 / 2 = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / mixer->channels_;
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const int channels = channels_;
    std::fill(out, out + frames * channels, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& data = *voice.samples;
        for (int f = 0; f < frames && voice.position < data.size(); ++f, ++voice.position) {
            const float s = data[voice.position];
            if (channels == 2) {
                out[f * 2] += s * voice.left;
                out[f * 2 + 1] += s * voice.right;
            } else {
                out[f] += s * 0.5f * (voice.left + voice.right);
            }
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
    if (music_ && !music_->empty()) {
        const std::vector<float>& data = *music_;
        const float step = 1.0f / (0.3f * static_cast<float>(SoundBank::kSampleRate));  // 0.3 s fades
        for (int f = 0; f < frames; ++f) {
            // The gain moves at most one step per frame, and the clamp lets it land exactly on the
            // target: from 0 to 0.5 takes 0.15 s.
            musicGain_ += std::clamp(musicVolume_ - musicGain_, -step, step);
            const float s = data[musicPosition_] * musicGain_;
            musicPosition_ = (musicPosition_ + 1) % data.size();
            for (int c = 0; c < channels; ++c) out[f * channels + c] += s;
        }
    }
    if (ambience_ && !ambience_->empty()) {
        const std::vector<float>& data = *ambience_;
        const float step =
            1.0f / (1.5f * static_cast<float>(SoundBank::kSampleRate));  // ambience fades slowly
        for (int f = 0; f < frames; ++f) {
            ambienceGain_ += std::clamp(ambienceVolume_ - ambienceGain_, -step, step);
            const float s = data[ambiencePosition_] * ambienceGain_;
            ambiencePosition_ = (ambiencePosition_ + 1) % data.size();
            for (int c = 0; c < channels; ++c) out[f * channels + c] += s;
        }
    }
    for (int i = 0; i < frames * channels; ++i) {
        // tanh holds the sum within -1..1 however many voices were added: 0.5 becomes about 0.46,
        // 2 about 0.96.
        out[i] = std::tanh(out[i] * master_);  // soft limit several shots at once
    }
}

}  // namespace ws::front
