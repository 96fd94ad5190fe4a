#pragma once
// The range's level buttons: each stores a level number and goes back to the main menu.
#include "engine/Component.h"

namespace ws::game {

class LevelTest : public Component {
  public:
    LevelTest();

    void Level1();
    void Level2();
    void Level3();
    void Level4();

  private:
    static void Choose(int level);
};

}  // namespace ws::game
