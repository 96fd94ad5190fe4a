#pragma once
// Raises its event the first time its object appears, and never again: a panel
// that wakes its own controls when it is first shown, without a control the
// player could press to wake them a second time.
#include "engine/Component.h"
#include "engine/Ui.h"

namespace ws::game {

class OnFirstShow : public Component {
  public:
    void OnEnable() override;

    UiEvent onFirstShow;

  private:
    bool shown_ = false;
};

}  // namespace ws::game
