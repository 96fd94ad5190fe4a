#include "front/AmbientSounds.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>

#include "front/SoundBank.h"

namespace ws::front {

namespace {

constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);
constexpr float kTwoPi = glm::two_pi<float>();
// Long enough that the repeat is not heard as one.
constexpr float kLoopSeconds = 12.0f;

class Noise {
  public:
    explicit Noise(unsigned seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    unsigned state_;
};

std::size_t Length() {
    return static_cast<std::size_t>(kLoopSeconds * kRate);
}
float TimeOf(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// Gusts: low-passed noise under a slow swell whose periods divide the loop. The
// noise runs on past the loop's end and the overrun is faded into its start, so the
// last sample leads into the first as the filtered noise would.
std::vector<float> Wind(unsigned seed, float level) {
    const std::size_t length = Length();
    const auto fade = static_cast<std::size_t>(0.1f * kRate);
    std::vector<float> stream(length + fade, 0.0f);
    Noise noise(seed);
    float low = 0.0f, lower = 0.0f;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const float t = TimeOf(i);
        low += (noise.Next() - low) * 0.02f;
        lower += (low - lower) * 0.05f;
        const float swell = 0.55f + 0.3f * std::sin(kTwoPi * t / kLoopSeconds * 2.0f) +
                            0.15f * std::sin(kTwoPi * t / kLoopSeconds * 5.0f + 1.0f);
        stream[i] = level * 6.0f * lower * swell;
    }
    // The loop is the stream from `fade` on; its tail fades into the stream's head,
    // which is what comes just before the loop's first sample.
    std::vector<float> out(stream.begin() + static_cast<std::ptrdiff_t>(fade), stream.end());
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i + 1) / static_cast<float>(fade);
        float& tail = out[length - fade + i];
        tail = tail * (1.0f - k) + stream[i] * k;
    }
    return out;
}

// A chirp: a quick rising and falling whistle.
void Chirp(std::vector<float>& out, float start, float pitch, float length) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    float phase = 0.0f;
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(count);
        const float frequency = pitch * (1.0f + 0.35f * std::sin(glm::pi<float>() * u));
        phase += kTwoPi * frequency / kRate;
        const float envelope = std::sin(glm::pi<float>() * u);
        out[first + k] += 0.09f * envelope * envelope * std::sin(phase);
    }
}

// A frog's croak: a few fast, low, buzzing pulses.
void Croak(std::vector<float>& out, float start, float pitch) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(0.28f * kRate);
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float t = static_cast<float>(k) / kRate;
        const float u = static_cast<float>(k) / static_cast<float>(count);
        // Pulses at 18 a second, each a rasp of the base tone and its third harmonic.
        const float pulse = std::max(0.0f, std::sin(kTwoPi * 18.0f * t));
        const float tone = std::sin(kTwoPi * pitch * t) + 0.4f * std::sin(kTwoPi * 3.0f * pitch * t);
        out[first + k] += 0.06f * std::sin(glm::pi<float>() * u) * pulse * pulse * tone;
    }
}

}  // namespace

std::vector<float> AmbientWind() {
    return Wind(7u, 0.55f);
}

std::vector<float> AmbientBirds() {
    std::vector<float> out = Wind(11u, 0.25f);
    Noise noise(31u);
    // Phrases of a few chirps at irregular moments, none running over the loop point.
    for (float at = 0.4f; at < kLoopSeconds - 1.2f;) {
        const float pitch = 2600.0f + 900.0f * (noise.Next() * 0.5f + 0.5f);
        const int chirps = 2 + static_cast<int>((noise.Next() * 0.5f + 0.5f) * 4.0f);
        for (int c = 0; c < chirps; ++c) Chirp(out, at + 0.11f * static_cast<float>(c), pitch, 0.08f);
        at += 0.9f + 1.6f * (noise.Next() * 0.5f + 0.5f);
    }
    return out;
}

std::vector<float> AmbientInsects() {
    std::vector<float> out = Wind(13u, 0.2f);
    // Crickets: a 4.6 kHz tone in pulses of three, the pulse rate dividing the loop.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float cycle = std::fmod(t, 0.6f);
        const float pulse = cycle < 0.24f ? std::max(0.0f, std::sin(kTwoPi * cycle / 0.08f)) : 0.0f;
        out[i] += 0.035f * pulse * std::sin(kTwoPi * 4600.0f * t);
    }
    return out;
}

std::vector<float> AmbientSavanna() {
    std::vector<float> out = Wind(17u, 0.45f);
    // Cicadas in the dry grass: a buzz near 6 kHz, trembling at 40 Hz, swelling and
    // dying away twice a loop so the heat is heard as waves.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float swell = std::max(0.0f, std::sin(kTwoPi * t / kLoopSeconds * 2.0f));
        const float tremble = 0.5f + 0.5f * std::sin(kTwoPi * 40.0f * t);
        out[i] += 0.03f * swell * swell * tremble * std::sin(kTwoPi * 5900.0f * t);
    }
    return out;
}

std::vector<float> AmbientMarsh() {
    std::vector<float> out = AmbientInsects();
    Noise noise(41u);
    // Frogs answering one another from the reeds, none running over the loop point.
    for (float at = 0.3f; at < kLoopSeconds - 0.6f;) {
        const float pitch = 150.0f + 120.0f * (noise.Next() * 0.5f + 0.5f);
        Croak(out, at, pitch);
        at += 0.5f + 1.4f * (noise.Next() * 0.5f + 0.5f);
    }
    return out;
}

}  // namespace ws::front
