/*
 * Turns the rows of the biome catalogue in play into the looks the scenes use, and answers
 * questions about them by row or by name. Lookups go through Looks(), which derives the list on
 * first use and again when the catalogue's generation number changes. Each row passes through
 * RowLook on the way, so a named row out of place surfaces as a CatalogueError from whichever call
 * comes first.
 */
#include "scenes/landscape/Biomes.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/BiomeCatalogue.h"

namespace ws::scenes::landscape {

namespace {

using animals::Species;
using game::content::BiomeCatalogue;
using game::content::CatalogueError;

// The code names the first rows (Biome::Grassland...): they keep their places.
constexpr std::array<std::string_view, 4> kNamedInCode = {"grassland", "savanna", "wetland",
                                                          "autumn evening"};

// The enum value is just the row index, so a moved row would give Biome::Savanna another biome's
// look. Rows from index 4 on may have whatever name they like. The error counts rows from 1.
BiomeLook RowLook(const game::content::BiomeRow& row, std::size_t index) {
    if (index < kNamedInCode.size() && row.name != kNamedInCode[index])
        throw CatalogueError::At(BiomeCatalogue::kFile, static_cast<int>(index) + 1, "name",
                                 "is \"" + row.name + "\" where \"" + std::string(kNamedInCode[index]) +
                                     "\" belongs (the first rows keep their order: grassland, savanna, "
                                     "wetland, autumn evening; new biomes come after)");
    return BiomeLook{row.look, static_cast<Biome>(index), row.name};
}

// The looks of the catalogue in play, derived again whenever another is put in play.
const std::vector<BiomeLook>& Looks() {
    static std::mutex deriving;
    static std::vector<BiomeLook> looks;
    static int builtFrom = -1;
    const std::lock_guard<std::mutex> lock(deriving);
    const int generation = BiomeCatalogue::Generation();
    if (builtFrom != generation) {
        const auto& rows = BiomeCatalogue::Current().Rows();
        std::vector<BiomeLook> derived;
        for (std::size_t i = 0; i < rows.size(); ++i) derived.push_back(RowLook(rows[i], i));
        // Replaced only once every row has passed: if RowLook throws, the old looks and builtFrom
        // stay, and the next call tries again.
        looks = std::move(derived);
        builtFrom = generation;
    }
    return looks;
}

}  // namespace

// A negative value becomes a huge index in the cast, so it throws as well.
const BiomeLook& Look(Biome biome) {
    const std::vector<BiomeLook>& looks = Looks();
    const auto row = static_cast<std::size_t>(biome);
    if (row >= looks.size()) throw std::out_of_range("no biome row " + std::to_string(row + 1));
    return looks[row];
}

int BiomeCount() {
    return static_cast<int>(Looks().size());
}

bool Fits(Species species, Biome biome) {
    // Keeps the unchecked row index below within the catalogue.
    Look(biome);  // a biome beyond the catalogue is an error, not a fit
    return BiomeCatalogue::Current().Rows()[static_cast<std::size_t>(biome)].Holds(
        animals::Info(species).name);
}

std::optional<Biome> BiomeByName(std::string_view name) {
    const std::vector<BiomeLook>& looks = Looks();
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (name == looks[i].name) return static_cast<Biome>(i);
    return std::nullopt;
}

void CheckBiomes() {
    Looks();
}

}  // namespace ws::scenes::landscape
