#pragma once
// The magnifications a weapon's glass steps through. The widest step is the glass's
// own view; the farther the weapon reaches, the closer its top step brings the game
// (kFieldOfViewTimesRange / range degrees, so 400 m gives 7.5 degrees). Between the
// two the steps are spaced evenly in magnification, each at most twice the one
// before, four at most.
#include <string>
#include <vector>

namespace ws::kit {

class ScopeSteps {
  public:
    static constexpr float kFieldOfViewTimesRange = 3000.0f;
    static constexpr int kMostSteps = 4;

    // Fields of view in degrees, widest first; never empty.
    static std::vector<float> For(float widestFieldOfView, float rangeMetres);
    // How many times larger the glass shows the world than the open view.
    static float Magnification(float normalFieldOfView, float scopedFieldOfView);
    // "4x", "12x": the magnification to the nearest whole time.
    static std::string Label(float magnification);
};

}  // namespace ws::kit
