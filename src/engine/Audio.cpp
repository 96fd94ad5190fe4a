/*
 * Sources queue sound events on the current runtime's AudioState, where the listener and settings
 * also write their values, until TakeEvents() empties it.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {

float AudioListener::Volume() {
    return Runtime::Current().Audio().masterVolume;
}
void AudioListener::SetVolume(float volume) {
    Runtime::Current().Audio().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSettings::Reset(SpeakerMode mode) {
    AudioState& audio = Runtime::Current().Audio();
    audio.speakerMode = mode;
    ++audio.outputResets;
}

void AudioSource::Play() {
    playing_ = true;
    // Volume and position are copied now, so later changes to the source do not reach a queued
    // event; Push drops it when 256 already wait.
    if (!clip.empty()) Runtime::Current().Audio().Push({clip, volume, transform().Position(), spatial});
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float scale) {
    if (oneShotClip.empty() || !IsActiveAndEnabled()) return;
    Runtime::Current().Audio().Push({oneShotClip, volume * scale, transform().Position(), spatial});
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace ws
