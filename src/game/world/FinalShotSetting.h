#pragma once
// The "Final shot camera" setting: a toggle that stores "oneshot" 1 when on and
// 0 when off, and shows the stored value when its panel is built.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Toggle;
}

namespace ws::game {

class FinalShotSetting : public Component {
  public:
    FinalShotSetting();
    void Start() override;
    void OnFinalShot();

    Handle<Toggle> finalShotToggle;
};

}  // namespace ws::game
