#include "front/SoundDirector.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace ws::front {

namespace {
bool IsAmbient(Sound sound) {
    return sound == Sound::AmbientWind || sound == Sound::AmbientBirds || sound == Sound::AmbientInsects ||
           sound == Sound::AmbientSavanna || sound == Sound::AmbientMarsh;
}
}  // namespace

bool SoundDirector::Open() {
    return mixer_.Open(2);
}

void SoundDirector::Update(Runtime& runtime, const Vec3& listenerPosition, const Vec3& listenerRight) {
    AudioState& audio = runtime.Audio();
    if (audio.outputResets != outputResets_) {
        outputResets_ = audio.outputResets;
        mixer_.Reset(audio.speakerMode == SpeakerMode::Mono ? 1 : 2);
    }
    // Behind a full-window advertisement the game is paused and silent, as on a phone.
    // And while the window is in the background, as a desktop program should be.
    // The player's volumes scale what the game asks for (its sound switch, the pause's silence).
    const DesktopState& levels = runtime.Application().desktop;
    outputVolume_ = runtime.Paused() || silenced_
                        ? 0.0f
                        : audio.masterVolume * std::clamp(levels.masterVolume, 0.0f, 1.0f);
    const float effects = std::clamp(levels.effectsVolume, 0.0f, 1.0f);
    mixer_.SetMasterVolume(outputVolume_);
    for (const SoundEvent& event : audio.TakeEvents()) {
        const Sound sound = SoundBank::SoundFor(event.clip);
        if (sound == Sound::None || sound == Sound::Music || IsAmbient(sound)) continue;  // loops: below
        float volume = event.volume * effects;
        float pan = 0.0f;
        if (event.spatial) {
            const Vec3 offset = event.position - listenerPosition;
            const float distance = glm::length(offset);
            volume /= 1.0f + distance / 25.0f;
            if (distance > 0.01f) pan = glm::dot(offset / distance, listenerRight) * 0.7f;
        }
        mixer_.Play(bank_.Get(sound), volume, pan);
        ++oneShots_;
    }
    float music = 0.0f;
    for (const AudioSource* source : runtime.FindComponents<AudioSource>()) {
        if (source->IsPlaying() && source->loop && SoundBank::SoundFor(source->clip) == Sound::Music) {
            music = std::max(music, source->volume);
        }
    }
    music *= std::clamp(levels.musicVolume, 0.0f, 1.0f);
    musicVolume_ = music;
    mixer_.SetMusic(bank_.Get(Sound::Music), music);
    // The loudest playing ambient loop is heard beside the music.
    Sound ambience = Sound::None;
    float ambienceVolume = 0.0f;
    for (const AudioSource* source : runtime.FindComponents<AudioSource>()) {
        if (!source->IsPlaying() || !source->loop) continue;
        const Sound sound = SoundBank::SoundFor(source->clip);
        if (IsAmbient(sound) && source->volume > ambienceVolume) {
            ambience = sound;
            ambienceVolume = source->volume;
        }
    }
    ambience_ = ambience;
    mixer_.SetAmbience(ambience == Sound::None ? nullptr : bank_.Get(ambience), ambienceVolume * effects);
}

}  // namespace ws::front
