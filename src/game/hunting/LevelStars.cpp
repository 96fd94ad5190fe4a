/*
 * Rates a cleared level from its shot tally, keeps the best count per level and mode in the store,
 * and draws a count as coloured marks. Keep compares a new result with what Best reads back and
 * writes only an improvement. Both build the key with the same helper, so classic and time levels
 * of the same number stay apart.
 */
#include "game/hunting/LevelStars.h"

#include <algorithm>
#include <cstdint>

#include "engine/ProgressStore.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {

std::string StarsKey(bool timeLevels, int level) {
    return timeLevels ? keys::TimeLevelStars(level) : keys::LevelStars(level);
}

}  // namespace

int LevelStars::AccuracyPercent(const ShotTally& tally) {
    if (tally.shots <= 0) return 0;
    // Hits are held between 0 and the shots so the result stays within 0 to 100, and 64 bits keep
    // the multiplication from overflowing.
    const std::int64_t hits = std::clamp(tally.hits, 0, tally.shots);
    // 7 hits of 9 shots give 700 / 9 = 77, which is below the three-star limit.
    return static_cast<int>(hits * 100 / tally.shots);
}

int LevelStars::Earned(const ShotTally& tally) {
    const int accuracy = AccuracyPercent(tally);
    // Accuracy alone is not enough here: 85 % without a vital hit falls through to two stars.
    if (accuracy >= kThreeStarAccuracyPercent && tally.vitalHits > 0) return 3;
    if (accuracy >= kTwoStarAccuracyPercent) return 2;
    return 1;
}

const std::array<std::string, LevelStars::kMaxStars>& LevelStars::RuleTexts() {
    static const std::array<std::string, kMaxStars> texts = {
        "Clear the level",
        std::to_string(kTwoStarAccuracyPercent) + " % of shots hit",
        std::to_string(kThreeStarAccuracyPercent) + " % + a head or heart shot",
    };
    return texts;
}

int LevelStars::Keep(ProgressStore& store, int timeMode, int level, int stars) {
    if (timeMode != 0 && timeMode != 1) return 0;
    const bool timeLevels = timeMode == 1;
    const int best = Best(store, timeLevels, level);
    const int earned = std::clamp(stars, 0, kMaxStars);
    if (earned <= best) return best;
    store.SetInt(StarsKey(timeLevels, level), earned);
    return earned;
}

int LevelStars::Best(const ProgressStore& store, bool timeLevels, int level) {
    const int stored = store.GetInt(StarsKey(timeLevels, level), 0);
    return stored >= 0 && stored <= kMaxStars ? stored : 0;
}

std::string LevelStars::Marks(int stars) {
    const int earned = std::clamp(stars, 0, kMaxStars);
    std::string marks = "<color=#ffc83c>";
    for (int i = 0; i < earned; ++i) marks += "\u2605";
    marks += "</color><color=#ffffff59>";
    for (int i = earned; i < kMaxStars; ++i) marks += "\u2606";
    return marks + "</color>";
}

}  // namespace ws::game
