#pragma once
// Sits on a panel with a close button. When the panel is hidden it asks for
// "Enable_removeAd" on itself 2 seconds later; no such operation exists, so
// the call by name finds nothing and only the engine's warning remains.
#include "engine/Component.h"

namespace ws::game {

class ClosePanel : public Component {
  public:
    static constexpr double kDelaySeconds = 2.0;
    void OnDisable() override;
};

}  // namespace ws::game
