#pragma once
// Gives its text elements one font, on the first frame and again every frame.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class ChangeAllText : public Component {
  public:
    static Handle<ChangeAllText> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    // scene data
    std::vector<Handle<Text>> Texts;
    std::string newFont;

  private:
    void ApplyFont();
};

}  // namespace ws::game
