/*
 * Builds the two scrolling lists of level buttons with one routine, which is told by its arguments
 * what to name things, which operations to call and where to store the results. BuildLevelLists
 * hands it references into the level controller and the menu, so the buttons' images, the locks,
 * the unlock button and the scrollbar land there directly. The same pass feeds the list's own
 * scroll, blink and mark components. Entries are appended in level order, so a position in those
 * vectors stands for a level and the loop order must stay as it is.
 */
#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/LevelController.h"
#include "game/menus/LevelBlink.h"
#include "game/menus/LevelDoneMarks.h"
#include "game/menus/LevelListScroll.h"
#include "game/menus/LevelStarMarks.h"
#include "game/menus/MainMenuUI.h"
#include "game/progress/LevelProgress.h"
#include "scenes/MainMenuParts.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes::menu {

namespace {

constexpr int kRowsPerColumn = 5;
// Goes with the strip width of 0.25 in BuildList: four strips fill the window, so a change here
// needs the matching width there.
constexpr int kVisibleColumns = 4;
constexpr Color kLevelColor{0.2f, 0.3f, 0.18f, 0.95f};
constexpr Color kBlinkColor{0.95f, 0.72f, 0.2f, 1.0f};
constexpr Color kLockColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kWindowColor{0, 0, 0, 0.25f};
constexpr Vec2 kUnlockButtonSize{150.0f, 34.0f};

// References to fields of the level controller and the menu, not copies. The vectors are appended
// to and never cleared here, so building the same list twice would double their entries.
struct ListParts {
    std::vector<Handle<Image>>& images;
    std::vector<Handle<GameObject>>& locks;
    Handle<RectTransform>& unlockButton;
    Handle<Scrollbar>& scrollbar;
};

// Columns of 5 levels (as many as the levels fill), one per level of the catalogue.
int ColumnCount() {
    // Rounds up, so a partly filled last column still counts: 12 levels give (12 + 4) / 5 = 3
    // columns, and 10 levels give 14 / 5 = 2.
    return (game::LastLevel() + kRowsPerColumn - 1) / kRowsPerColumn;
}

// One list: columns of 5 levels in a window 4 columns wide, the scrollbar under it.
GameObject& BuildList(Runtime& runtime, GameObject& levelPanel, const std::string& name,
                      const std::string& prefix, const std::string& openOperation,
                      const std::string& unlockOperation, game::LevelController& levels,
                      const ListParts& parts) {
    GameObject& list = ui::MakeNode(runtime, levelPanel, name, {0.06f, 0.09f, 0.94f, 0.77f});
    GameObject& window =
        ui::MakePanel(runtime, list, name + "Window", {0.0f, 0.1f, 1.0f, 1.0f}, kWindowColor);
    auto& scroll = list.AddComponent<game::LevelListScroll>();
    scroll.visibleColumns = kVisibleColumns;
    auto& blink = list.AddComponent<game::LevelBlink>();
    blink.normal = kLevelColor;
    blink.bright = kBlinkColor;
    blink.material = levels.BlinkMaterial;
    auto& marks = list.AddComponent<game::LevelDoneMarks>();
    // The prefix alone decides which kind of progress is shown, by exact match, so renaming the
    // time list's buttons means changing this text as well.
    marks.timeLevels = prefix == "TimeLevel";
    auto& bestStars = list.AddComponent<game::LevelStarMarks>();
    bestStars.timeLevels = marks.timeLevels;

    GameObject* firstLock = nullptr;
    for (int column = 0; column < ColumnCount(); ++column) {
        // Each strip is made in the same leftmost quarter of the window. Spreading them out is
        // left to the scroll component, which receives them from left to right.
        GameObject& strip = ui::MakeNode(runtime, window, name + "Column" + std::to_string(column + 1),
                                         {0.0f, 0.0f, 0.25f, 1.0f});
        scroll.columns.emplace_back(strip.GetComponent<RectTransform>());
        for (int row = 0; row < kRowsPerColumn; ++row) {
            // Levels run down a column before moving to the next and count from 1: column 2, row 3
            // is 2 * 5 + 3 + 1 = level 14.
            const int level = column * kRowsPerColumn + row + 1;
            if (level > game::LastLevel()) break;
            // Each row takes a fifth of the height, counted from the top, with a 0.02 gap at both
            // ends: row 0 spans 0.82 to 0.98 and row 4 spans 0.02 to 0.18.
            const float top = 1.0f - static_cast<float>(row) / kRowsPerColumn;
            Button& button = ui::MakeButton(runtime, strip, prefix + std::to_string(level),
                                            {0.08f, top - 0.18f, 0.92f, top - 0.02f},
                                            "LEVEL " + std::to_string(level), levels, openOperation, level);
            Image& image = *button.gameObject().GetComponent<Image>();
            image.color = kLevelColor;
            parts.images.emplace_back(&image);
            blink.images.emplace_back(&image);
            GameObject& star =
                ui::MakePanel(runtime, button.gameObject(), prefix + "Star" + std::to_string(level),
                              {0.82f, 0.62f, 0.97f, 0.95f}, kBlinkColor);
            star.GetComponent<Image>()->sprite = "star";
            // The star lies on top of the button and must let clicks through to it.
            star.GetComponent<Image>()->raycastTarget = false;
            star.SetActive(false);
            marks.stars.emplace_back(&star);
            // The best stars sit under the done mark, clear of the level's name.
            Text& best =
                ui::MakeText(runtime, button.gameObject(), prefix + "BestStars" + std::to_string(level),
                             {0.5f, 0.04f, 0.97f, 0.46f}, "", 22);
            best.alignment = TextAnchor::MiddleRight;
            bestStars.marks.emplace_back(&best);
            // The first level has no lock, so the lock list runs one behind the image list:
            // locks[0] belongs to level 2, images[0] to level 1.
            if (level == 1) continue;
            GameObject& lock = ui::MakePanel(runtime, button.gameObject(),
                                             prefix + "Lock" + std::to_string(level), ui::kFull, kLockColor);
            GameObject& padlock = ui::MakePanel(runtime, lock, "LockIcon", {0.04f, 0.3f, 0.16f, 0.7f},
                                                Color{0.85f, 0.85f, 0.8f, 0.9f});
            padlock.GetComponent<Image>()->sprite = "lock";
            ui::MakeText(runtime, lock, "LockText", {0.0f, 0.55f, 1.0f, 1.0f}, "LOCKED", 18);
            parts.locks.emplace_back(&lock);
            if (firstLock == nullptr) firstLock = &lock;
        }
    }

    // Dropping the six letters of "Levels" turns "ClassicLevels" into
    // "UnlockNextClassicLevelButton", so a list's name has to end that way. The button starts on
    // the lock of level 2, which means the catalogue must hold at least two levels.
    Button& unlock =
        ui::MakeButton(runtime, *firstLock, "UnlockNext" + name.substr(0, name.size() - 6) + "LevelButton",
                       {0.5f, 0.5f, 0.5f, 0.5f}, "UNLOCK (AD)", levels, unlockOperation);
    auto& unlockRect = *unlock.gameObject().GetComponent<RectTransform>();
    // All four anchors meet in the lock's centre, so this is the button's whole size. The offset
    // below then moves it down, under the LOCKED text in the upper half.
    unlockRect.sizeDelta = kUnlockButtonSize;
    unlockRect.anchoredPosition = Vec2(0.0f, -12.0f);
    unlock.gameObject().GetComponent<Image>()->color = Color{0.75f, 0.45f, 0.1f, 1.0f};
    parts.unlockButton = Handle<RectTransform>(&unlockRect);

    Scrollbar& bar =
        ui::MakeNode(runtime, list, name + "Scroll", {0.1f, 0.0f, 0.9f, 0.06f}).AddComponent<Scrollbar>();
    bar.gameObject().AddComponent<Image>().color = Color{0.1f, 0.12f, 0.1f, 0.9f};
    // The handle shows the share of columns in view: with 5 columns it is 4 / 5 = 0.8. With 4 or
    // fewer it is capped at 1, as everything fits.
    bar.size = std::min(1.0f, static_cast<float>(kVisibleColumns) / static_cast<float>(ColumnCount()));
    scroll.scrollbar = &bar;
    parts.scrollbar = Handle<Scrollbar>(&bar);
    return list;
}

}  // namespace

void BuildLevelLists(Runtime& runtime, GameObject& levelPanel, game::LevelController& levels,
                     game::MainMenuUI& menu) {
    GameObject& classic = BuildList(runtime, levelPanel, "ClassicLevels", "ClassicLevel", "OpenClassicLevel",
                                    "UnlockNextLockedLevel", levels,
                                    {levels.ClassicLevel, levels.ClassicLevelLocks,
                                     levels.UnlockNextClassicLevelButton, menu.ClassicScroll});
    GameObject& time = BuildList(
        runtime, levelPanel, "TimeLevels", "TimeLevel", "OpenTimeLevel", "UnlockNextLockedTimeLevel", levels,
        {levels.TimeLevel, levels.TimeLevelLocks, levels.UnlockNextTimeLevelButton, menu.TimeScroll});
    menu.ClassicLevels = &classic;
    menu.TimeLevels = &time;
    // Both lists fill the same area of the level panel, so only the classic one is left showing at
    // the start.
    time.SetActive(false);
}

}  // namespace ws::scenes::menu
