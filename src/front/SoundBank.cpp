/*
 * Synthesises the game's sounds as float sample buffers and picks one of them for a clip name. The
 * constructor starts a background task running Synthesise, which fills one slot of sounds_ per
 * Sound value. The generators here start from silence or a decaying sine, shape it sample by
 * sample against a time in seconds, and layer pieces with MixInto. They share no state, and each
 * one using noise makes its own generator, so they give the same samples on every run. SoundFor
 * reads no buffers: it matches the name against word lists whose order decides between overlapping
 * matches.
 */
#include "front/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <string>

#include "front/AmbientSounds.h"
#include "front/AnimalRows.h"

namespace ws::front {
namespace {

constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);
constexpr float kTwoPi = glm::two_pi<float>();

// Deterministic white noise.
class Noise {
  public:
    // Steps a linear congruential generator that relies on unsigned wraparound. The low 8 bits are
    // dropped because they repeat soonest; the remaining 24 fit a float exactly, so the result
    // lies in -1 up to just below 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    unsigned state_ = 22222u;
};

std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}
float TimeOf(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// One noise value per sample feeds three layers: raw for the crack, and through two one-pole
// low-pass filters for body and echo. The smaller filter step (0.05 against 0.25) follows the
// noise more slowly and so sounds duller. The decay rates set the order in which layers fade: the
// crack falls to 1/e after 25 ms, the echo only after about 290 ms.
std::vector<float> Shot() {
    std::vector<float> out = Buffer(0.7f);
    Noise noise;
    float low = 0.0f, tail = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        low += (n - low) * 0.25f;
        tail += (n - tail) * 0.05f;
        const float crack = n * std::exp(-t * 40.0f);
        const float body = low * std::exp(-t * 9.0f);
        const float thump = std::sin(kTwoPi * 55.0f * t) * std::exp(-t * 12.0f);
        const float echo = tail * 1.6f * std::exp(-t * 3.5f);
        out[i] = 0.5f * crack + 0.9f * body + 0.6f * thump + 0.5f * echo;
    }
    return out;
}

std::vector<float> Impact() {
    std::vector<float> out = Buffer(0.2f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        low += (noise.Next() - low) * 0.15f;
        // Noise and the 110 Hz sine share one envelope, which is down to about 0.4% at the end of
        // the 0.2 s buffer, so the cut-off is not heard.
        out[i] = (1.2f * low + 0.7f * std::sin(kTwoPi * 110.0f * t)) * std::exp(-t * 28.0f);
    }
    return out;
}

std::vector<float> AnimalDeath() {
    std::vector<float> out = Buffer(1.1f);
    float phase = 0.0f, filtered = 0.0f;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The pitch starts at 260 Hz and sinks towards 60, being near 127 Hz after one second,
        // with a 7 Hz wobble of 6 Hz either way.
        const float freq = 200.0f * std::exp(-t * 1.1f) + 60.0f + 6.0f * std::sin(kTwoPi * 7.0f * t);
        // The phase is accumulated in cycles because the frequency changes: computing it as freq *
        // t would bend the pitch wrongly. Dropping the whole part keeps it in 0 to 1, where the
        // saw below expects it.
        phase += freq / kRate;
        phase -= std::floor(phase);
        const float saw = phase * 2.0f - 1.0f + 0.15f * noise.Next();
        filtered += (saw - filtered) * 0.12f;
        const float envelope = std::min(t / 0.04f, 1.0f) * std::exp(-t * 2.2f);
        out[i] = 0.8f * filtered * envelope;
    }
    return out;
}

// A short bellow, a voice of its own beside the falling cry of a death.
std::vector<float> AnimalCall() {
    std::vector<float> out = Buffer(0.6f);
    float phase = 0.0f, filtered = 0.0f;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The slow sine covers 0.9 of a cycle in 0.6 s, so the call rises to about 180 Hz, then
        // dips to about 100 before the end.
        const float freq = 140.0f + 40.0f * std::sin(kTwoPi * 1.5f * t) + 4.0f * std::sin(kTwoPi * 11.0f * t);
        phase += freq / kRate;
        phase -= std::floor(phase);
        // High for 30% of the cycle at 1 and low for 70% at -0.4: the two nearly cancel (0.3 -
        // 0.28), leaving little constant offset.
        const float pulse = (phase < 0.3f ? 1.0f : -0.4f) + 0.2f * noise.Next();
        filtered += (pulse - filtered) * 0.08f;
        // The 0.6 has to match the buffer's length: with a longer buffer the fade would go below
        // zero and grow again, inverted.
        const float envelope = std::min(t / 0.06f, 1.0f) * std::min((0.6f - t) / 0.15f, 1.0f);
        out[i] = 0.7f * filtered * envelope;
    }
    return out;
}

// decay is per second, so the level falls to 1/e after 1 / decay seconds. The 2 ms ramp softens
// the onset.
std::vector<float> Tone(float seconds, float freq, float decay, float level) {
    std::vector<float> out = Buffer(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = level * std::sin(kTwoPi * freq * t) * std::exp(-t * decay) * std::min(t / 0.002f, 1.0f);
    }
    return out;
}

// Adds sound to into from at seconds onwards, lengthening into with silence when needed and never
// shortening it. at must not be negative, since it is converted to an unsigned index.
void MixInto(std::vector<float>& into, const std::vector<float>& sound, float at) {
    const auto start = static_cast<std::size_t>(at * kRate);
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += sound[i];
}

// Notes start step seconds apart and overlap when length is greater. Four notes with step 0.12 and
// length 0.5 last 0.36 + 0.5 = 0.86 s. The octave decays faster than its note, so each one starts
// bright and mellows. No frequencies give an empty buffer.
std::vector<float> Notes(const std::vector<float>& freqs, float step, float length, float level) {
    std::vector<float> out;
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        std::vector<float> note = Tone(length, freqs[i], 5.0f, level);
        std::vector<float> octave = Tone(length, freqs[i] * 2.0f, 8.0f, level * 0.3f);
        MixInto(note, octave, 0.0f);
        MixInto(out, note, step * static_cast<float>(i));
    }
    return out;
}

std::vector<float> Reload() {
    std::vector<float> out;
    // Declared outside the loop so that the noise runs on and the three clacks differ.
    Noise noise;
    for (float at : {0.0f, 0.28f, 0.36f}) {
        std::vector<float> clack = Buffer(0.06f);
        for (std::size_t i = 0; i < clack.size(); ++i) {
            const float t = TimeOf(i);
            clack[i] = (0.5f * noise.Next() + 0.5f * std::sin(kTwoPi * 2400.0f * t)) * std::exp(-t * 90.0f);
        }
        MixInto(out, clack, at);
    }
    return out;
}

// A quiet eight-second loop: four soft chords with a plucked bass, every note
// faded out before the loop point so it repeats without a click.
std::vector<float> Music() {
    const float chordLength = 2.0f;
    const float chords[4][3] = {
        {220.0f, 261.63f, 329.63f},   // A minor
        {174.61f, 220.0f, 261.63f},   // F
        {196.0f, 246.94f, 293.66f},   // G
        {164.81f, 207.65f, 246.94f},  // E
    };
    std::vector<float> out = Buffer(chordLength * 4.0f);
    for (int c = 0; c < 4; ++c) {
        const auto start = static_cast<std::size_t>(static_cast<float>(c) * chordLength * kRate);
        const auto length = static_cast<std::size_t>(chordLength * kRate);
        for (std::size_t i = 0; i < length; ++i) {
            const float t = TimeOf(i);
            // Each chord swells over 0.4 s and is faded out by its end, so neighbours meet in
            // silence and need no overlap.
            const float envelope = std::min(t / 0.4f, 1.0f) * std::min((chordLength - t) / 0.5f, 1.0f);
            float sample = 0.0f;
            for (float freq : chords[c]) {
                sample += std::sin(kTwoPi * freq * t) + 0.25f * std::sin(kTwoPi * freq * 2.0f * t + 0.5f);
            }
            // Restarts the decay every half second, giving four plucks per chord, while the sine
            // itself runs on t. The bass is an octave below the chord's first note, 110 Hz under
            // the first chord.
            const float bassTime = std::fmod(t, 0.5f);
            const float bass = std::sin(kTwoPi * chords[c][0] * 0.5f * t) * std::exp(-bassTime * 6.0f) *
                               std::min((chordLength - t) / 0.05f, 1.0f);
            out[start + i] = 0.05f * sample * envelope + 0.12f * bass;
        }
    }
    return out;
}

// Plain substring search that respects case, so text has to be in lower case already, like the
// words.
bool Has(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.find(word) != std::string::npos; });
}

// "win" as a word of its own ("LevelWin", "win_jingle"), not the start of "wind".
bool HasWin(const std::string& text) {
    // Only the character after the match is tested: once lower-cased, "levelwin" shows no boundary
    // before it. The search goes on after a rejected match, so "window_win" still counts.
    for (std::size_t at = text.find("win"); at != std::string::npos; at = text.find("win", at + 1)) {
        const std::size_t after = at + 3;
        if (after >= text.size() || !std::isalpha(static_cast<unsigned char>(text[after]))) return true;
    }
    return false;
}

// A short word standing alone between separators ("ui_click", "menu.ui"): in the
// middle of a word ("quiet", "squirrel") it is some other clip.
bool HasWord(const std::string& text, const std::string& word) {
    // Digits count as part of a word, so "ui2" does not match "ui". The cast is needed because
    // isalnum is undefined for negative char values.
    auto letter = [&](std::size_t at) { return std::isalnum(static_cast<unsigned char>(text[at])) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if ((at == 0 || !letter(at - 1)) && (after >= text.size() || !letter(after))) return true;
    }
    return false;
}

}  // namespace

// None has to stay the last enumerator, as it sizes the table. sounds_ has to be declared before
// synthesis_, because the task writes to it as soon as it starts. The task holds this, so the
// object must not move while it runs.
SoundBank::SoundBank()
    : sounds_(static_cast<std::size_t>(Sound::None) + 1),
      synthesis_(std::async(std::launch::async, [this] { Synthesise(); })) {}

// Runs on the background task and fills the slots without a lock, so a reader has to wait for the
// task to finish first.
void SoundBank::Synthesise() {
    auto put = [&](Sound sound, std::vector<float> samples) {
        sounds_[static_cast<std::size_t>(sound)] =
            std::make_shared<const std::vector<float>>(std::move(samples));
    };
    put(Sound::Shot, Shot());
    put(Sound::Impact, Impact());
    put(Sound::AnimalDeath, AnimalDeath());
    put(Sound::AnimalCall, AnimalCall());
    put(Sound::Click, Tone(0.05f, 1700.0f, 110.0f, 0.5f));
    put(Sound::Win, Notes({523.25f, 659.25f, 783.99f, 1046.5f}, 0.12f, 0.5f, 0.35f));
    put(Sound::Fail, Notes({392.0f, 329.63f, 261.63f}, 0.18f, 0.6f, 0.35f));
    put(Sound::Reload, Reload());
    put(Sound::Coin, Notes({1318.5f, 1760.0f}, 0.08f, 0.3f, 0.3f));
    put(Sound::Music, Music());
    put(Sound::AmbientWind, AmbientWind());
    put(Sound::AmbientBirds, AmbientBirds());
    put(Sound::AmbientInsects, AmbientInsects());
    put(Sound::AmbientSavanna, AmbientSavanna());
    put(Sound::AmbientMarsh, AmbientMarsh());
    // Three sharp high notes, falling and rising: heard over the wind, unlike any call of the game.
    put(Sound::Warning, Notes({1174.7f, 880.0f, 1174.7f}, 0.11f, 0.16f, 0.45f));
    // Lub-dub: two low thumps, felt more than heard, under a held breath.
    put(Sound::Heartbeat, [] {
        std::vector<float> beat = Tone(0.12f, 52.0f, 30.0f, 0.7f);
        // The first thump ends at 0.12 s and the second starts at 0.16, leaving 40 ms of silence
        // between them.
        MixInto(beat, Tone(0.12f, 46.0f, 34.0f, 0.5f), 0.16f);
        return beat;
    }());
    // None gets an empty buffer rather than a null pointer.
    put(Sound::None, {});
}

Sound SoundBank::SoundFor(std::string_view clipName) {
    // The animal table is asked first, with the name as given, so its entries win over the word
    // lists. An event other than Death gets the call.
    if (const std::optional<AnimalEvent> event = AnimalRows::BuiltIn().EventOf(clipName))
        return *event == AnimalEvent::Death ? Sound::AnimalDeath : Sound::AnimalCall;
    std::string name(clipName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Tested before the general words so that "ambient_background" does not become music. Inside,
    // the first match wins too, and an ambient name matching no list falls back to wind.
    if (Has(name, {"ambient", "ambience"})) {
        if (Has(name, {"savanna", "cicada"})) return Sound::AmbientSavanna;
        if (Has(name, {"marsh", "frog", "swamp", "reed"})) return Sound::AmbientMarsh;
        if (Has(name, {"bird", "meadow", "wood"})) return Sound::AmbientBirds;
        if (Has(name, {"insect", "cricket", "night", "evening"})) return Sound::AmbientInsects;
        return Sound::AmbientWind;
    }
    if (Has(name, {"heartbeat", "heart_beat"})) return Sound::Heartbeat;
    if (Has(name, {"warning", "alarm", "danger"})) return Sound::Warning;
    if (Has(name, {"music", "theme", "bgm", "background", "soundtrack"})) return Sound::Music;
    // Reload and impact words come before the shot words, because names such as "rifle_reload" or
    // "gun_hit" contain both.
    if (Has(name, {"reload"})) return Sound::Reload;
    if (Has(name, {"hit", "impact", "flesh", "ricochet"})) return Sound::Impact;
    if (Has(name, {"shot", "shoot", "fire", "gun", "rifle", "sniper", "bang"})) return Sound::Shot;
    if (Has(name, {"death", "die", "dead", "kill", "roar", "scream", "growl", "animal"}))
        return Sound::AnimalDeath;
    if (HasWin(name) || Has(name, {"victory", "complete", "clear", "success", "levelup"})) return Sound::Win;
    if (Has(name, {"fail", "lose", "lost", "gameover"})) return Sound::Fail;
    // Comes before the click words, so "buy_button" sounds as a coin.
    if (Has(name, {"coin", "gold", "cash", "reward", "buy", "purchase"})) return Sound::Coin;
    if (Has(name, {"click", "button", "tap", "select"}) || HasWord(name, "ui")) return Sound::Click;
    return Sound::None;
}

}  // namespace ws::front
