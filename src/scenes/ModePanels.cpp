/*
 * Builds the win, lose, pause and loading panels. The first three share one helper and differ in
 * object names and title text, while the loading panel takes its own box and label.
 */
#include "scenes/ModePanels.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::scenes::mode {

namespace {

constexpr int kTitleSize = 48;
constexpr int kLoadingLabelSize = 40;
constexpr ui::Box kLoadingLabelBox{0.3f, 0.45f, 0.7f, 0.6f};

TitledPanel MakeTitledPanel(Runtime& runtime, GameObject& parent, const std::string& name, const Color& color,
                            const std::string& titleName, const ui::Box& titleBox, const std::string& title) {
    // The last argument is what builds the panel hidden; the title is its child and appears with
    // it.
    GameObject& panel = ui::MakePanel(runtime, parent, name, ui::kFull, color, false);
    Text& text = ui::MakeText(runtime, panel, titleName, titleBox, title, kTitleSize);
    return {panel, text};
}

}  // namespace

TitledPanel MakeWinPanel(Runtime& runtime, GameObject& parent, const Color& color, const ui::Box& titleBox,
                         const std::string& title) {
    return MakeTitledPanel(runtime, parent, "winPanel", color, "WinTitle", titleBox, title);
}

TitledPanel MakeLosePanel(Runtime& runtime, GameObject& parent, const Color& color, const ui::Box& titleBox,
                          const std::string& title) {
    return MakeTitledPanel(runtime, parent, "losePanel", color, "LoseTitle", titleBox, title);
}

// The caller picks the panel's name, but the title object and its text are fixed.
TitledPanel MakePausePanel(Runtime& runtime, GameObject& parent, const std::string& name, const Color& color,
                           const ui::Box& titleBox) {
    return MakeTitledPanel(runtime, parent, name, color, "PauseTitle", titleBox, "PAUSED");
}

// Returns the panel alone, so a caller that wants the label later has to find it by `labelName`.
GameObject& MakeLoadingPanel(Runtime& runtime, GameObject& parent, const std::string& name,
                             const ui::Box& box, const Color& color, const std::string& labelName,
                             const std::string& label) {
    GameObject& panel = ui::MakePanel(runtime, parent, name, box, color, false);
    // The label's box is a share of the panel, not the window: on a panel half the window wide,
    // its 0.4 covers a fifth of the window.
    ui::MakeText(runtime, panel, labelName, kLoadingLabelBox, label, kLoadingLabelSize);
    return panel;
}

}  // namespace ws::scenes::mode
