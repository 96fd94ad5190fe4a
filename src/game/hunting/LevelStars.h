#pragma once
// One to three stars for a cleared hunting level, by fixed rules the win panel shows:
// clearing earns one, a steady hand two, a steady hand with a clean kill three. The
// best stars of each level are kept per mode and never lowered by a worse run.
#include <array>
#include <string>

#include "game/hunting/HuntStats.h"

namespace ws {
class ProgressStore;
}

namespace ws::game {

class LevelStars {
  public:
    static constexpr int kMaxStars = 3;
    static constexpr int kTwoStarAccuracyPercent = 60;
    static constexpr int kThreeStarAccuracyPercent = 80;

    // The stars a cleared level earned with this tally: 1 to 3.
    static int Earned(const ShotTally& tally);
    // Whole per cent of shots that hit, rounded down, as the rules compare it.
    static int AccuracyPercent(const ShotTally& tally);
    // The rules as the panel states them, for one, two and three stars.
    static const std::array<std::string, kMaxStars>& RuleTexts();

    // Keeps `stars` for `level` of the mode ("TimeMode": 0 classic, 1 time) when better
    // than the best so far; returns the best now kept. Another mode keeps nothing.
    static int Keep(ProgressStore& store, int timeMode, int level, int stars);
    // The best kept, 0 to 3 (a value out of range reads as 0).
    static int Best(const ProgressStore& store, bool timeLevels, int level);
    // "★★☆" with the earned stars in gold, for the level lists.
    static std::string Marks(int stars);
};

}  // namespace ws::game
