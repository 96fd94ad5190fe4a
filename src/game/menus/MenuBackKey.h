#pragma once
// Esc on a menu panel presses that panel's back button: the first entry whose
// panel is shown wins, so the list runs from the topmost panel down.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Button;
class GameObject;
}  // namespace ws

namespace ws::game {

class MenuBackKey : public Component {
  public:
    struct Entry {
        Handle<GameObject> panel;
        Handle<Button> back;
    };

    void Update() override;
    // Presses the back button of the topmost shown panel; false when none took it.
    bool Back();

    // scene data
    std::vector<Entry> entries;
};

}  // namespace ws::game
