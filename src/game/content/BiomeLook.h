#pragma once
// What a biome looks and sounds like, as its row in resources/biomes.json gives it: the
// sky and air, the light, the ground and its water, the plants and props, and its
// ambient sound. The landscape builders draw whatever a row says; no look lives in code.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sky.h"

namespace ws::game::content {

class FieldReader;

struct TreeKind {
    std::string model;
    float share;  // of the biome's trees; a row's shares add up to 1
};

struct BiomeLook {
    // Sky and air.
    Color zenith, horizon, haze, sunColor, cloudColor;
    float sunPitch;  // degrees above the horizon
    float sunYaw;    // degrees, 0 = +Z
    float cloudCover;
    float fogDistanceScale;
    HorizonKind horizonKind;
    Color horizonColor;
    float horizonDegrees;
    // Light.
    Color lightColor;
    float lightIntensity;
    Color ambient;
    // Ground.
    Color flat, flatVariant, slope, high, shore;
    float hills;      // metres of the rolling hills outside the hunting field
    float fieldRoll;  // metres of the gentle roll inside it
    float ridge;      // metres of the ridge across the far end
    bool river;
    int pools;
    Color water;
    // Plants and props.
    std::vector<TreeKind> trees;
    int forestTrees;  // in the belts and tree lines round the field
    int fieldTrees;   // scattered over the hunting field
    int bushes;
    int rocks;
    int logs;
    int grassPatches;
    int reeds;  // clumps at the water's edge
    int termiteMounds;
    std::string grassModel;
    std::string bushModel;
    // A looping ambient sound of the place.
    std::string ambience;

    // Reads a row's "look" object ("sky", "light", "ground", "plants", "ambience"),
    // each field checked; throws CatalogueError naming the field ("look.sky.zenith").
    static BiomeLook Read(const FieldReader& look);
};

}  // namespace ws::game::content
