#pragma once
// The win panel's shot report: when the panel shows, it reads the level's tally, lights
// the stars it earned, keeps them as the level's best when they beat it, and writes
// the figures. The stars belong to the level the panel clears, in the mode it is played in.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Image;
class Text;
}  // namespace ws

namespace ws::game {

struct ShotTally;

class ShotReport : public Component {
  public:
    void OnEnable() override;

    // "1:05" for 65 seconds; hours run on as minutes.
    static std::string ClockText(double seconds);

    // scene data
    Handle<Text> shots, hits, accuracy, vitalShots, longestShot, time, bestNote;
    std::vector<Handle<Image>> stars;  // the first, second and third star
    Color litColor{1.0f, 0.78f, 0.24f, 1.0f};
    Color unlitColor{1.0f, 1.0f, 1.0f, 0.18f};

    // The stars the panel showed last; 0 before it showed.
    int Shown() const { return shown_; }

  private:
    void ShowFigures(const ShotTally& tally);
    void ShowStars(int earned, int best, bool newBest);

    int shown_ = 0;
};

}  // namespace ws::game
