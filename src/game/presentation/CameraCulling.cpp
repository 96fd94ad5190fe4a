#include "game/presentation/CameraCulling.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace ws::game {

void CameraCulling::Start() {
    // 0 leaves a layer to the far plane.
    std::array<float, 32> distances{};
    distances[kSmallPropsLayer] = kSmallPropsDistance;
    GetComponent<Camera>()->layerCullDistances = distances;
}

}  // namespace ws::game
