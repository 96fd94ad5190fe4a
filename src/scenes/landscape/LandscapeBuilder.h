#pragma once
// Builds the landscape a hunt takes place in, from its biome and a seed: the ground
// (a height field drawn and collided with), forests and tree lines round a hunting
// field kept open ahead of the stand, scattered trees, bushes, rocks, logs and grass,
// pools and a river, the hunter's hide, and the sky. The same spec always gives the
// same landscape.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/HeightField.h"
#include "engine/Math.h"
#include "scenes/landscape/Biomes.h"

namespace ws {
class GameObject;
class Runtime;
class Sky;
class TerrainCollider;
}  // namespace ws

namespace ws::scenes::landscape {

struct LandscapeSpec {
    Biome biome = Biome::Grassland;
    std::uint32_t seed = 1;
    // Where the hunter stands (on the ground, which is made level there at this height)
    // and which way he faces, degrees (0 = +Z).
    Vec3 stand{0.0f};
    float standYaw = 0.0f;
    // The hunting field: open, gently rolling ground ahead of the stand.
    float fieldDepth = 150.0f;
    float fieldHalfAngle = 42.0f;
    // Where animals will stand: trees, rocks and water keep away from them, and from
    // the line of sight between them and the stand.
    std::vector<Vec3> keepClear;
    // A camp round the stand: gently rolling ground this far out (0 for none), with no
    // tree, rock or water of the landscape on it and no hide.
    float clearingRadius = 0.0f;
    // A herd's run (0 for none): level ground this far either side of the stand's line,
    // along the whole valley, a little below the stand, where the run's own scrolling
    // ground lies; no tree, prop or water of the landscape stands on it, and no hide.
    float runLaneHalfWidth = 0.0f;
    float size = 480.0f;
    float spacing = 4.0f;
};

struct WaterBody {
    Vec3 center{0.0f};
    float radius = 0.0f;  // pools; 0 for a river segment
    float level = 0.0f;
};

struct Landscape {
    GameObject* root = nullptr;
    GameObject* ground = nullptr;
    TerrainCollider* collider = nullptr;
    std::shared_ptr<const HeightField> field;
    Vec3 standPosition{0.0f};
    float standYaw = 0.0f;
    // Level ground ahead of the stand, wide enough for a herd to run across.
    Vec3 runCenter{0.0f};
    Vec2 runSize{0.0f};
    int trees = 0;
    int props = 0;
    std::vector<WaterBody> water;
};

// The ground alone, as the builder makes it (also for tests).
HeightField ShapeTerrain(const LandscapeSpec& spec);

// Builds everything under `parent` (the scene's Environment).
Landscape BuildLandscape(Runtime& runtime, const LandscapeSpec& spec, GameObject* parent);

// A sky for the biome, on its own object (outside the Environment, so that it stays
// when the environment is hidden).
Sky& BuildSky(Runtime& runtime, Biome biome, std::uint32_t seed);

}  // namespace ws::scenes::landscape
