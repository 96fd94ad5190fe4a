#pragma once
// The ambient loops of the outdoors, made in code: wind in grass, birdsong over a
// light wind, crickets at dusk, cicadas in the dry grass, frogs in the reeds. Each loops without a click.
#include <vector>

namespace ws::front {

std::vector<float> AmbientWind();
std::vector<float> AmbientBirds();
std::vector<float> AmbientInsects();
std::vector<float> AmbientSavanna();
std::vector<float> AmbientMarsh();

}  // namespace ws::front
