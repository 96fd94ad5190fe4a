#include "game/presentation/SetCanvasSize.h"

#include "engine/Rendering.h"
#include "engine/Ui.h"

namespace ws::game {

void SetCanvasSize::Start() {
    // Read once: a later rotation or resize leaves the reference where the scene began.
    CanvasScalar->referenceResolution = RenderSettings().screenSize;
}

}  // namespace ws::game
