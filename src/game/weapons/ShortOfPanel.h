#pragma once
// A panel that tells the player something is short (gold, cash) and closes on its
// button; what it offers instead is up to the screen that shows it.
#include "engine/Component.h"

namespace ws::game {

class ShortOfPanel : public Component {
  public:
    ShortOfPanel() { Bind("Close", &ShortOfPanel::Close); }
    void Close();
};

}  // namespace ws::game
