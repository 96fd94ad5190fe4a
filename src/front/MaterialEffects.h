#pragma once
// What the named float properties the game drives on a material look like: a sheen
// sliding over a glossy surface ("_GlossTime") and a corpse's dissolve ("_TimeOffs",
// from 1 down towards 0), darkening and sinking into the ground.
#include "engine/Math.h"

namespace ws {
class Material;
}

namespace ws::front {

class MaterialEffects {
  public:
    // The instance colour with the material's sheen and dissolve applied.
    static Vec4 Shade(const Material& material, const Vec4& color);
    // How far into the ground a dissolving model has sunk, as a fraction of its size (0: not at all).
    static float DissolveSink(const Material& material);
};

}  // namespace ws::front
