#pragma once
// The landscapes the hunting levels travel through, and what each looks and sounds
// like. Each level's row in the hunting catalogue names its biome, by the name here.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Sky.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes::landscape {

enum class Biome { Grassland, Savanna, Wetland, Autumn };
inline constexpr int kBiomeCount = 4;

struct TreeKind {
    const char* model;
    float share;  // of the biome's trees
};

struct BiomeLook {
    Biome biome;
    const char* name;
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
    std::array<TreeKind, 3> trees;
    int forestTrees;  // in the belts and tree lines round the field
    int fieldTrees;   // scattered over the hunting field
    int bushes;
    int rocks;
    int logs;
    int grassPatches;
    int reeds;  // clumps at the water's edge
    int termiteMounds;
    const char* grassModel;
    const char* bushModel;
    // A looping ambient sound of the place.
    const char* ambience;
};

const BiomeLook& Look(Biome biome);
// The biome whose look bears that name ("autumn evening"), as the catalogues name them.
std::optional<Biome> BiomeByName(std::string_view name);
// Whether an animal belongs in a biome.
bool Fits(animals::Species species, Biome biome);

}  // namespace ws::scenes::landscape
