#pragma once
// What a landscape's sky and air look like, for the front-end to draw: a gradient
// from the horizon to the zenith with a sun disc and clouds, a distant horizon
// silhouette, and the haze the fog turns into. The level's fog settings stay the
// game's own (distance and colour in the render settings); the haze tints that
// colour, so a white fog becomes the sky's own pale horizon rather than a wall.
// One active sky is drawn, the latest created; without one the plain gradient.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {

enum class HorizonKind { None, Mountains, TreeLine, Hills };

class Sky : public Component {
  public:
    Color zenith{0.30f, 0.52f, 0.85f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
    // Multiplies the fog colour (white fog gives this colour).
    Color haze{0.78f, 0.85f, 0.92f, 1.0f};
    // Towards the sun, in world space.
    Vec3 sunDirection{0.3f, 0.6f, 0.5f};
    Color sunColor{1.0f, 0.95f, 0.8f, 1.0f};
    float sunSize = 1.0f;     // multiplies the disc's apparent size
    float cloudCover = 0.4f;  // 0 clear .. 1 overcast
    Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The fog's distances are drawn this many times as far (thinner air).
    float fogDistanceScale = 1.0f;
    HorizonKind horizonKind = HorizonKind::Mountains;
    Color horizonColor{0.45f, 0.5f, 0.55f, 1.0f};
    float horizonDegrees = 3.0f;  // how high the silhouette rises above the horizon
    // The light of the shadows under this sky; alpha 0 keeps the render settings' ambient.
    Color ambient{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t seed = 1;
};

}  // namespace ws
