/*
 * Builds the shot report inside the win panel and, on an object of its own outside that panel, the
 * HuntStats component. The report's ShotReport component is added before its widgets, because the
 * stars take their unlit colour from it and the builders hand it handles to the star images, the
 * best-stars note and the six figure texts. The rule lines at the bottom are fixed text, so no
 * handle to them is kept. Boxes are left, bottom, right, top as fractions of the parent, with y
 * growing upwards.
 */
#include "scenes/HuntStatsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/HuntStats.h"
#include "game/hunting/LevelStars.h"
#include "game/hunting/ShotReport.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

namespace {

constexpr Color kReportColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kLabelColor{0.85f, 0.88f, 0.8f, 1.0f};
constexpr Color kRuleColor{0.8f, 0.82f, 0.76f, 0.95f};
constexpr float kRowHeight = 0.062f;

// One line of figures: the label on the left, the value on the right.
Handle<Text> FigureRow(Runtime& runtime, GameObject& report, const std::string& name,
                       const std::string& label, int row) {
    // Rows stack downwards from 0.67. Row 5, the last in use, spans 0.36 down to 0.298, which
    // clears the rules that begin at 0.25; a seventh row would run into them.
    const float top = 0.67f - kRowHeight * static_cast<float>(row);
    Text& caption =
        ui::MakeText(runtime, report, name + "Label", {0.06f, top - kRowHeight, 0.62f, top}, label, 18);
    caption.alignment = TextAnchor::MiddleLeft;
    caption.color = kLabelColor;
    Text& value = ui::MakeText(runtime, report, name, {0.6f, top - kRowHeight, 0.94f, top}, "0", 20);
    value.alignment = TextAnchor::MiddleRight;
    return Handle<Text>(value);
}

void BuildStars(Runtime& runtime, GameObject& report, game::ShotReport& shown) {
    for (int i = 0; i < game::LevelStars::kMaxStars; ++i) {
        // The spacing fits three stars, at 0.14, 0.39 and 0.64, the third ending at 0.86. A fourth
        // would end at 1.11, beyond the panel's right edge.
        const float x = 0.14f + 0.25f * static_cast<float>(i);
        GameObject& star = ui::MakePanel(runtime, report, "ReportStar" + std::to_string(i + 1),
                                         {x, 0.77f, x + 0.22f, 0.9f}, shown.unlitColor);
        star.GetComponent<Image>()->sprite = "star";
        shown.stars.emplace_back(star.GetComponent<Image>());
    }
    shown.bestNote =
        Handle<Text>(ui::MakeText(runtime, report, "BestStarsNote", {0.0f, 0.7f, 1.0f, 0.77f}, "", 16));
}

void BuildRules(Runtime& runtime, GameObject& report) {
    const auto& rules = game::LevelStars::RuleTexts();
    for (int stars = 1; stars <= game::LevelStars::kMaxStars; ++stars) {
        // Star counts start at 1 while the rule texts are indexed from 0, hence the minus one here
        // and below. The rule for one star fills 0.175 to 0.25, the rule for three 0.025 to 0.1.
        const float top = 0.25f - 0.075f * static_cast<float>(stars - 1);
        Text& rule = ui::MakeText(runtime, report, "StarRule" + std::to_string(stars),
                                  {0.05f, top - 0.075f, 0.98f, top},
                                  "<size=20>" + game::LevelStars::Marks(stars) + "</size>  " +
                                      rules[static_cast<std::size_t>(stars - 1)],
                                  15);
        rule.alignment = TextAnchor::MiddleLeft;
        rule.color = kRuleColor;
    }
}

}  // namespace

void BuildHuntStats(Runtime& runtime, GameObject& winPanel) {
    runtime.CreateObject("HuntStats").AddComponent<game::HuntStats>();

    GameObject& report =
        ui::MakePanel(runtime, winPanel, "ShotReport", {0.02f, 0.18f, 0.26f, 0.76f}, kReportColor);
    report.GetComponent<Image>()->sprite = "panel";
    auto& shown = report.AddComponent<game::ShotReport>();
    ui::MakeText(runtime, report, "ShotReportTitle", {0.0f, 0.9f, 1.0f, 0.99f}, "SHOT REPORT", 22).color =
        Color{1.0f, 0.85f, 0.45f, 1.0f};
    BuildStars(runtime, report, shown);
    shown.shots = FigureRow(runtime, report, "ShotsText", "Shots", 0);
    shown.hits = FigureRow(runtime, report, "HitsText", "Hits", 1);
    shown.accuracy = FigureRow(runtime, report, "AccuracyText", "Accuracy", 2);
    shown.vitalShots = FigureRow(runtime, report, "VitalShotsText", "Head / heart shots", 3);
    shown.longestShot = FigureRow(runtime, report, "LongestShotText", "Longest hit", 4);
    shown.time = FigureRow(runtime, report, "HuntTimeText", "Time", 5);
    BuildRules(runtime, report);
}

}  // namespace ws::scenes
