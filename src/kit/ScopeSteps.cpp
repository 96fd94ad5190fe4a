/*
 * Lays out a scope's zoom steps, widest view first, and turns fields of view into a magnification
 * and its label. Sizes are compared by the tangent of the half angle, which picture size follows.
 */
#include "kit/ScopeSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace ws::kit {

namespace {
constexpr float kNarrowest = 1.0f;
constexpr float kWidest = 179.0f;

float HalfTan(float fieldOfView) {
    return std::tan(glm::radians(std::clamp(fieldOfView, kNarrowest, kWidest)) * 0.5f);
}
}  // namespace

std::vector<float> ScopeSteps::For(float widestFieldOfView, float rangeMetres) {
    const float widest =
        std::clamp(std::isfinite(widestFieldOfView) ? widestFieldOfView : 15.0f, kNarrowest, kWidest);
    if (!(rangeMetres > 0.0f) || !std::isfinite(rangeMetres)) return {widest};
    const float top = std::clamp(kFieldOfViewTimesRange / rangeMetres, kNarrowest, widest);
    // Whole doublings of magnification from the widest step to the top one, rounded up.
    const float doublings = std::log2(HalfTan(widest) / HalfTan(top));
    // A ratio of 4 is 2 doublings: ceil(1.95) is 2, so 3 steps if kMostSteps allows. The 0.05
    // keeps a sliver over a whole doubling from adding a step.
    const int count = std::clamp(1 + static_cast<int>(std::ceil(doublings - 0.05f)), 1, kMostSteps);
    std::vector<float> steps{widest};
    for (int i = 1; i < count; ++i) {
        // A count of 1 skips the loop, so this never divides by zero.
        const float share = static_cast<float>(i) / static_cast<float>(count - 1);
        const float halfTan = HalfTan(widest) * std::pow(HalfTan(top) / HalfTan(widest), share);
        steps.push_back(glm::degrees(2.0f * std::atan(halfTan)));
    }
    return steps;
}

float ScopeSteps::Magnification(float normalFieldOfView, float scopedFieldOfView) {
    return HalfTan(normalFieldOfView) / HalfTan(scopedFieldOfView);
}

std::string ScopeSteps::Label(float magnification) {
    // Clamped before rounding; NaN or infinity shows as 1x.
    const float shown = std::isfinite(magnification) ? std::clamp(magnification, 1.0f, 999.0f) : 1.0f;
    return std::to_string(static_cast<int>(std::lround(shown))) + "x";
}

}  // namespace ws::kit
