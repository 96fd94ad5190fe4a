#pragma once
// Every sound of the game, synthesised in code at start-up (no sound files):
// mono float samples at the mixer's rate. An animal's clips are the ones its species
// row names for each event; any other clip name from the game is matched to a sound
// by the words it contains (see SoundFor).
#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace ws::front {

using SoundSamples = std::shared_ptr<const std::vector<float>>;

enum class Sound {
    Shot,
    Impact,
    AnimalDeath,
    AnimalCall,
    Click,
    Win,
    Fail,
    Reload,
    Coin,
    Music,
    AmbientWind,
    AmbientBirds,
    AmbientInsects,
    AmbientSavanna,
    AmbientMarsh,
    Warning,
    Heartbeat,
    None
};

class SoundBank {
  public:
    static constexpr int kSampleRate = 44100;

    // Starts the synthesis on a thread of its own, so the window's first frame need not
    // wait for it; the first Get waits for what is not ready yet.
    SoundBank();
    const SoundSamples& Get(Sound sound) const {
        synthesis_.wait();
        return sounds_[static_cast<std::size_t>(sound)];
    }

    // A species' "call" and "death" clips by the catalogue's rows; otherwise by words:
    // "Shot", "sniperFire", "bullet_hit", "ButtonClick", "ui_select", "LevelWin", "bgMusic", ...
    static Sound SoundFor(std::string_view clipName);

  private:
    void Synthesise();

    std::vector<SoundSamples> sounds_;
    std::future<void> synthesis_;  // declared last: it waits for the thread before the sounds go
};

}  // namespace ws::front
