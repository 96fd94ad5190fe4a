#pragma once
// A hint line that names the keys as they are bound: "{Reload}: reload" reads
// "R: reload" until the player rebinds reloading, and follows a rebinding at once.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class InputBindings;
class Text;
}  // namespace ws

namespace ws::game {

class BoundKeysText : public Component {
  public:
    void LateUpdate() override;
    void Start() override { LateUpdate(); }

    // "{Name}" stands for the key of the action of that name (InputActions()); any other
    // text stays as it is.
    static std::string Fill(const std::string& pattern, const InputBindings& bindings);

    Handle<Text> text;
    std::string pattern;

  private:
    unsigned shownVersion_ = 0;
    bool shown_ = false;
};

}  // namespace ws::game
