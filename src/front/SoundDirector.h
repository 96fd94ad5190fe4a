#pragma once
// Decides what is heard each frame: the one-shots the game played since the last
// frame, placed around the listener, and the music loop while an active, playing
// music source exists, all under the master volume.
#include "engine/Math.h"
#include "front/AudioMixer.h"
#include "front/SoundBank.h"

namespace ws {
class Runtime;
}

namespace ws::front {

class SoundDirector {
  public:
    bool Open();
    void Update(Runtime& runtime, const Vec3& listenerPosition, const Vec3& listenerRight);
    const AudioMixer& Mixer() const { return mixer_; }
    // The music volume asked for in the last update (0 when none plays).
    float MusicVolume() const { return musicVolume_; }
    // What everything is heard at: the master volume, or nothing while the game is paused.
    float OutputVolume() const { return outputVolume_; }
    // Nothing is heard while silenced (the window lost the focus), whatever the game's volume.
    void Silence(bool on) { silenced_ = on; }
    int OneShotsPlayed() const { return oneShots_; }
    // The ambient loop heard after the last update (None when none plays).
    Sound Ambience() const { return ambience_; }

  private:
    SoundBank bank_;
    AudioMixer mixer_;
    int outputResets_ = 0;
    float musicVolume_ = 0.0f;
    float outputVolume_ = 0.0f;
    bool silenced_ = false;
    int oneShots_ = 0;
    Sound ambience_ = Sound::None;
};

}  // namespace ws::front
