#include "game/presentation/OnFirstShow.h"

namespace ws::game {

void OnFirstShow::OnEnable() {
    if (shown_) return;
    // Set before the event, so a handler that re-enables this object cannot raise it again.
    shown_ = true;
    onFirstShow.Invoke("OnFirstShow.onFirstShow");
}

}  // namespace ws::game
