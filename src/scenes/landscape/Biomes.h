#pragma once
// The landscapes the hunting levels travel through, and what each looks and sounds
// like. The biomes are the rows of the biome catalogue (resources/biomes.json), each
// wearing one of the looks painted here; a level's row names its biome by the row's name.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Sky.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes::landscape {

// A biome is its row in the biome catalogue; the code names the first four, which keep
// their rows. Rows added after them are biomes too (static_cast<Biome>(row index)).
enum class Biome : int { Grassland, Savanna, Wetland, Autumn };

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

// The biome's look, named after its row; std::out_of_range beyond the catalogue.
const BiomeLook& Look(Biome biome);
// The rows of the biome catalogue in play.
int BiomeCount();
// The biome of that name ("autumn evening"), as the catalogues name them.
std::optional<Biome> BiomeByName(std::string_view name);
// Whether an animal lives in a biome: its row lists the species.
bool Fits(animals::Species species, Biome biome);
// Checks the biome catalogue in play against the looks: throws game::content::CatalogueError.
void CheckBiomes();

}  // namespace ws::scenes::landscape
