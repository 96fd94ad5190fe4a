#pragma once
// The biomes as data: resources/biomes.json holds one row per landscape, its name, its
// look (sky, light, ground, plants and sound; or "lookLike" an earlier row, with only
// the fields its "look" gives changed) and the species that live in it. A species not
// in a biome's list is never placed there. The number of biomes is the number of rows.
#include <string>
#include <string_view>
#include <vector>

#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeLook.h"
#include "game/content/HuntingCatalogue.h"

namespace ws::game::content {

struct BiomeRow {
    std::string name;  // as the levels and missions name it ("autumn evening")
    BiomeLook look;
    std::vector<std::string> species;

    bool Holds(std::string_view speciesName) const;
};

class BiomeCatalogue {
  public:
    static constexpr std::string_view kResource = "biomes";
    static constexpr std::string_view kFile = "biomes.json";

    // Reads and checks a catalogue's text; every species it names must be a row of
    // `species`. Throws CatalogueError naming `file`.
    static BiomeCatalogue Parse(std::string_view json, const AnimalCatalogue& species,
                                std::string_view file = kFile);
    // The catalogue in play: the built-in one, read (against the species in play) on
    // first use, unless replaced.
    static const BiomeCatalogue& Current();
    static void Use(BiomeCatalogue catalogue);
    static void UseBuiltIn();
    static int Generation();

    int Count() const { return static_cast<int>(rows_.size()); }
    const std::vector<BiomeRow>& Rows() const { return rows_; }
    const BiomeRow* Find(std::string_view name) const;

  private:
    std::vector<BiomeRow> rows_;
};

}  // namespace ws::game::content
