#pragma once
// Shows a panel's close button 2 seconds of real time after the panel starts,
// so the player sees the panel before it can be dismissed, paused or not.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class DealyCross : public Component {
  public:
    static constexpr double kDelaySeconds = 2.0;

    void Start() override;
    Sequence CrossWait();

    // scene data
    Handle<GameObject> crossButton;
};

}  // namespace ws::game
