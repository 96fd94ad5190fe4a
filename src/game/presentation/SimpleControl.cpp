/*
 * The constructor binds a handler by name; calling it loads scene 0.
 */
#include "game/presentation/SimpleControl.h"

#include "engine/Runtime.h"

namespace ws::game {

SimpleControl::SimpleControl() {
    Bind("OnPause", &SimpleControl::OnPause);
}

void SimpleControl::OnPause() {
    Runtime::Current().LoadScene(0);
}

}  // namespace ws::game
