#pragma once
// Draws a height field as the ground: grass on the flats, earth and rock on the
// slopes and heights, a shore colour near the water line, with a detail texture
// on top. The field sits at the object's position, like its TerrainCollider.
#include <memory>

#include "engine/Component.h"
#include "engine/HeightField.h"
#include "engine/Math.h"

namespace ws {

class TerrainRenderer : public Component {
  public:
    std::shared_ptr<const HeightField> field;
    Color flat{0.41f, 0.53f, 0.24f, 1.0f};
    Color flatVariant{0.50f, 0.56f, 0.27f, 1.0f};  // patches mixed into the flats
    Color slope{0.45f, 0.38f, 0.28f, 1.0f};
    Color high{0.52f, 0.52f, 0.50f, 1.0f};
    Color shore{0.55f, 0.50f, 0.36f, 1.0f};
    float highFrom = 12.0f;      // height (above the object) where the high colour starts
    float shoreBelow = -0.2f;    // height below which the ground turns to shore
    float detailTiling = 0.25f;  // detail texture repeats per metre
};

}  // namespace ws
