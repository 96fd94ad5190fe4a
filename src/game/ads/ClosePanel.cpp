/*
 * Disabling the component queues one delayed by-name call through the runtime.
 */
#include "game/ads/ClosePanel.h"

#include "engine/Runtime.h"

namespace ws::game {

void ClosePanel::OnDisable() {
    Runtime::Current().Invoke(*this, "Enable_removeAd", kDelaySeconds);
}

}  // namespace ws::game
