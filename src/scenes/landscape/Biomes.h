#pragma once
// The landscapes the hunting levels travel through, and what each looks and sounds
// like. The biomes are the rows of the biome catalogue (resources/biomes.json), each
// with the look its row gives; a level's row names its biome by the row's name.
#include <optional>
#include <string>
#include <string_view>

#include "game/content/BiomeLook.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes::landscape {

// A biome is its row in the biome catalogue; the code names the first four, which keep
// their rows. Rows added after them are biomes too (static_cast<Biome>(row index)).
enum class Biome : int { Grassland, Savanna, Wetland, Autumn };

using game::content::TreeKind;

// A biome's look as its row gives it, with the biome it belongs to.
struct BiomeLook : game::content::BiomeLook {
    Biome biome;
    std::string name;
};

// The biome's look, named after its row; std::out_of_range beyond the catalogue.
const BiomeLook& Look(Biome biome);
// The rows of the biome catalogue in play.
int BiomeCount();
// The biome of that name ("autumn evening"), as the catalogues name them.
std::optional<Biome> BiomeByName(std::string_view name);
// Whether an animal lives in a biome: its row lists the species.
bool Fits(animals::Species species, Biome biome);
// Checks the biome catalogue in play against the biomes the code names: throws
// game::content::CatalogueError.
void CheckBiomes();

}  // namespace ws::scenes::landscape
