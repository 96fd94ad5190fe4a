#pragma once
// The ambient loops of the outdoors, made in code: wind in grass, birdsong over a
// light wind, crickets at dusk. Each loops without a click.
#include <vector>

namespace ws::front {

std::vector<float> AmbientWind();
std::vector<float> AmbientBirds();
std::vector<float> AmbientInsects();

}  // namespace ws::front
