/*
 * Fills the win panel whenever it is enabled. The tally comes from the live HuntStats, LevelStars
 * rates it and keeps an improvement in the store, and the figures, star colours and best note are
 * then written from those results. Text and image handles that no longer resolve are passed over,
 * so a panel may lack some of them.
 */
#include "game/hunting/ShotReport.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/HuntStats.h"
#include "game/hunting/LevelStars.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {

void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* live = text.TryGet()) live->text = value;
}

}  // namespace

std::string ShotReport::ClockText(double seconds) {
    // Negative, infinite and NaN times count as 0, and fractions are dropped, so 65.9 shows as
    // 1:05.
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? std::llround(std::floor(seconds)) : 0;
    const long long rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void ShotReport::OnEnable() {
    const HuntStats* stats = HuntStats::instance.TryGet();
    // Without a HuntStats an empty tally is reported, and the level still earns at least one star.
    const ShotTally tally = stats ? stats->Tally() : ShotTally{};
    ProgressStore& store = gameObject().GetRuntime().Store();
    // The mode is read as the level's unlock reads it, so the stars go beside its done mark.
    const int mode = store.GetInt(keys::TimeMode, 1);
    const int level = CurrentLevel(store);
    // Read before Keep, which may overwrite the stored value; afterwards an improvement would look
    // like a tie.
    const int before = LevelStars::Best(store, mode == 1, level);
    const int earned = LevelStars::Earned(tally);
    const int best = LevelStars::Keep(store, mode, level, earned);
    ShowFigures(tally);
    // A first clear has no earlier best and shows no note, while going from one star to three
    // does.
    ShowStars(earned, best, earned > before && before > 0);
    shown_ = earned;
}

void ShotReport::ShowFigures(const ShotTally& tally) {
    SetText(shots, std::to_string(tally.shots));
    SetText(hits, std::to_string(tally.hits));
    SetText(accuracy, std::to_string(LevelStars::AccuracyPercent(tally)) + " %");
    SetText(vitalShots, std::to_string(tally.vitalHits));
    // Without a hit there is no distance to round, so a dash is shown.
    SetText(longestShot, tally.hits > 0 ? std::to_string(std::lround(tally.longestHitMetres)) + " m" : "-");
    SetText(time, ClockText(tally.seconds));
}

void ShotReport::ShowStars(int earned, int best, bool newBest) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Image* star = stars[i].TryGet())
            star->color = static_cast<int>(i) < earned ? litColor : unlitColor;
    if (newBest)
        SetText(bestNote, "NEW BEST!");
    else if (best > earned)
        SetText(bestNote, "BEST " + LevelStars::Marks(best));
    else
        SetText(bestNote, "");
}

}  // namespace ws::game
