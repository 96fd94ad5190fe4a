#pragma once
// The panels every game mode shows over its level: the win, lose and pause panels,
// each a full-window panel with its title, and the loading panels. All are built
// hidden; the mode's scene builder adds the buttons its controller answers.
#include <string>

#include "engine/Math.h"
#include "scenes/UiBuilder.h"

namespace ws {
class GameObject;
class Runtime;
class Text;
}  // namespace ws

namespace ws::scenes::mode {

struct TitledPanel {
    GameObject& panel;
    Text& title;
};

// "winPanel" with its "WinTitle".
TitledPanel MakeWinPanel(Runtime& runtime, GameObject& parent, const Color& color, const ui::Box& titleBox,
                         const std::string& title);
// "losePanel" with its "LoseTitle".
TitledPanel MakeLosePanel(Runtime& runtime, GameObject& parent, const Color& color, const ui::Box& titleBox,
                          const std::string& title);
// A pause panel named `name`, titled "PAUSED".
TitledPanel MakePausePanel(Runtime& runtime, GameObject& parent, const std::string& name, const Color& color,
                           const ui::Box& titleBox);
// A hidden panel named `name` over `box`, its label (`labelName`) in the middle.
GameObject& MakeLoadingPanel(Runtime& runtime, GameObject& parent, const std::string& name,
                             const ui::Box& box, const Color& color, const std::string& labelName,
                             const std::string& label = "LOADING...");

}  // namespace ws::scenes::mode
