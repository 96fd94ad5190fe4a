#pragma once
// The engine's seeded random source: a run with the same seed plays the same.
#include <cstdint>
#include <random>

namespace ws {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // [min, max) for integers, as level code expects for index picks.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // [min, max] for floats.
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

  private:
    std::mt19937 engine_;
};

// The current runtime's random source.
class Random {
  public:
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
};

}  // namespace ws
