#include "scenes/landscape/Biomes.h"

namespace ws::scenes::landscape {

namespace {

using animals::Species;

constexpr Color Rgb(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

const std::array<BiomeLook, kBiomeCount> kLooks{{
    {Biome::Grassland,
     "grassland",
     Rgb(78, 128, 200),
     Rgb(196, 216, 232),
     Rgb(200, 216, 228),
     Rgb(255, 246, 220),
     Rgb(250, 250, 252),
     48.0f,
     -30.0f,
     0.35f,
     1.25f,
     HorizonKind::Mountains,
     Rgb(112, 132, 150),
     4.0f,
     Rgb(255, 244, 226),
     1.0f,
     Rgb(112, 120, 130),
     Rgb(92, 130, 56),
     Rgb(118, 142, 62),
     Rgb(112, 96, 66),
     Rgb(120, 122, 112),
     Rgb(150, 138, 98),
     10.0f,
     0.6f,
     14.0f,
     true,
     0,
     Rgb(70, 110, 140),
     {{{"broadleaf", 0.65f}, {"conifer", 0.35f}, {"broadleaf", 0.0f}}},
     150,
     6,
     60,
     26,
     10,
     16,
     12,
     0,
     "grassPatch",
     "shrub",
     "ambience_meadow"},
    {Biome::Savanna,
     "savanna",
     Rgb(90, 140, 205),
     Rgb(226, 214, 186),
     Rgb(228, 214, 182),
     Rgb(255, 236, 196),
     Rgb(252, 248, 240),
     62.0f,
     40.0f,
     0.15f,
     1.4f,
     HorizonKind::Hills,
     Rgb(150, 130, 104),
     2.5f,
     Rgb(255, 236, 200),
     1.1f,
     Rgb(132, 120, 104),
     Rgb(176, 156, 86),
     Rgb(160, 146, 80),
     Rgb(160, 112, 70),
     Rgb(150, 118, 86),
     Rgb(170, 150, 110),
     5.0f,
     0.4f,
     8.0f,
     false,
     1,
     Rgb(96, 116, 110),
     {{{"acacia_tree", 0.8f}, {"thorn_bush_tree", 0.2f}, {"acacia_tree", 0.0f}}},
     45,
     5,
     40,
     20,
     4,
     10,
     0,
     14,
     "dryGrassPatch",
     "thorn_shrub",
     "ambience_savanna"},
    {Biome::Wetland,
     "wetland",
     Rgb(104, 136, 168),
     Rgb(196, 206, 204),
     Rgb(190, 204, 200),
     Rgb(248, 244, 226),
     Rgb(236, 238, 240),
     38.0f,
     150.0f,
     0.6f,
     1.05f,
     HorizonKind::TreeLine,
     Rgb(70, 92, 80),
     3.0f,
     Rgb(236, 238, 224),
     0.9f,
     Rgb(118, 128, 128),
     Rgb(74, 112, 62),
     Rgb(96, 118, 58),
     Rgb(88, 82, 60),
     Rgb(96, 100, 88),
     Rgb(104, 96, 70),
     3.0f,
     0.35f,
     5.0f,
     true,
     6,
     Rgb(64, 96, 104),
     {{{"willow", 0.6f}, {"broadleaf", 0.4f}, {"willow", 0.0f}}},
     90,
     4,
     50,
     12,
     14,
     14,
     70,
     0,
     "grassPatch",
     "shrub",
     "ambience_marsh"},
    {Biome::Autumn,
     "autumn evening",
     Rgb(70, 84, 140),
     Rgb(236, 170, 118),
     Rgb(214, 168, 132),
     Rgb(255, 180, 110),
     Rgb(240, 196, 170),
     14.0f,
     240.0f,
     0.45f,
     1.15f,
     HorizonKind::Mountains,
     Rgb(96, 84, 100),
     5.0f,
     Rgb(255, 196, 140),
     0.95f,
     Rgb(116, 100, 104),
     Rgb(128, 118, 60),
     Rgb(150, 112, 52),
     Rgb(110, 84, 58),
     Rgb(112, 106, 100),
     Rgb(140, 120, 86),
     14.0f,
     0.7f,
     18.0f,
     true,
     0,
     Rgb(84, 86, 110),
     {{{"autumn_tree", 0.55f}, {"conifer", 0.25f}, {"golden_tree", 0.2f}}},
     170,
     6,
     55,
     30,
     16,
     12,
     8,
     0,
     "dryGrassPatch",
     "autumn_shrub",
     "ambience_evening"},
}};

}  // namespace

const BiomeLook& Look(Biome biome) {
    return kLooks[static_cast<std::size_t>(biome)];
}

// Zebra levels are always on the savanna; the deer and boar levels move from the
// meadows to the marshes and the autumn hills as the campaign goes on.
Biome BiomeForLevel(int level, Species main) {
    if (main == Species::Zebra) return Biome::Savanna;
    if (level <= 9) return Biome::Grassland;
    if (level <= 24) return Biome::Wetland;
    if (level <= 39) return Biome::Autumn;
    if (level <= 49) return Biome::Grassland;
    if (level <= 54) return Biome::Wetland;
    return Biome::Autumn;
}

bool Fits(Species species, Biome biome) {
    switch (species) {
        case Species::Zebra:
        case Species::Elephant:
        case Species::Lion:
            return biome == Biome::Savanna;
        case Species::Rhino:
            return biome == Biome::Savanna || biome == Biome::Grassland;
        case Species::Hippo:
            return biome == Biome::Wetland || biome == Biome::Savanna;
        case Species::Alligator:
            // Every landscape but the dry savanna has its river or its pools.
            return biome != Biome::Savanna;
        case Species::Deer:
        case Species::Boar:
            return biome != Biome::Savanna;
    }
    return false;
}

}  // namespace ws::scenes::landscape
