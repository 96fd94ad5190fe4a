#pragma once
// A small main menu until the real one lands: play level 1, or choose a level
// number and a mode and play that.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class MenuPlaceholder : public Component {
  public:
    MenuPlaceholder();

    void Start() override;

    void PLAY();
    void OpenLevel(int level);
    void NextLevelChoice();
    void PreviousLevelChoice();
    void PlayChosen();
    void SetTimeMode(int on);

    int chosenLevel = 1;
    Handle<Text> chosenText;
    Handle<Text> modeText;

  private:
    void Refresh();
};

}  // namespace ws::game
