#pragma once
// The "Marksman" setting: a toggle that stores "Marksman" 1 when on and 0 when off,
// and shows the stored value (off on a fresh store) when its panel is built.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Toggle;
}

namespace ws::game {

class MarksmanSetting : public Component {
  public:
    MarksmanSetting();
    void Start() override;
    void OnMarksman();

    Handle<Toggle> marksmanToggle;
};

}  // namespace ws::game
