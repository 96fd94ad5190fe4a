#pragma once
// Small props that make a place feel alive, each with its ambient behaviour:
// flickering camp lights, a turning wind wheel, breathing bushes, a pond with
// moving water, wet glossy rocks, and the small props drawn only up close.
#include "engine/Math.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

// The render layer of the small props, drawn only within a short distance.
inline constexpr int kSmallPropsLayer = 26;
// Within this distance of the player a camp light is on.
inline constexpr float kCampLightReach = 30.0f;

// A lamp post with a flickering light that is on only while the player is near.
GameObject& AddCampLight(Runtime& runtime, GameObject& parent, Vec3 position);
// A wind wheel on a pole, turning steadily.
GameObject& AddWindWheel(Runtime& runtime, GameObject& parent, Vec3 position);
// A bush that swells and settles in the wind.
GameObject& AddBreathingBush(Runtime& runtime, GameObject& parent, Vec3 position, float phase);
// A square pond whose water scrolls.
GameObject& AddPond(Runtime& runtime, GameObject& parent, Vec3 position, float size);
// A rock with a wet sheen sliding over it.
GameObject& AddGlossyRock(Runtime& runtime, GameObject& parent, Vec3 position, float scale);
// Grass patches and pebbles on the small-props layer, scattered round a point out to
// `radius`, from a seed.
void AddSmallProps(Runtime& runtime, GameObject& parent, Vec3 centre, float radius, int count, unsigned seed);

}  // namespace ws::scenes
