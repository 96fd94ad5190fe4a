/*
 * Builds the biome rows from JSON, resolving looks that borrow from earlier rows and checking each
 * species name against an AnimalCatalogue. For each row, Parse first works out the full look as
 * JSON, then has ReadBiome turn it into typed values, and keeps both. The JSON copies serve later
 * rows that say "lookLike" and are dropped when Parse returns. An error in any row throws, so no
 * partly read catalogue comes out.
 */
#include "game/content/BiomeCatalogue.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/Resources.h"
#include "game/content/CatalogueInPlay.h"
#include "game/content/FieldReader.h"

namespace ws::game::content {

namespace {

// A row's look as written, or, with "lookLike", an earlier row's look with the fields
// this row's "look" gives (if any) laid over it.
nlohmann::json WrittenLook(const FieldReader& row, const std::vector<BiomeRow>& earlier,
                           const std::vector<nlohmann::json>& earlierLooks) {
    if (!row.Has("lookLike")) return row.Object("look");
    const std::string like = row.String("lookLike");
    const auto found = std::find_if(earlier.begin(), earlier.end(),
                                    [&](const BiomeRow& biome) { return biome.name == like; });
    if (found == earlier.end())
        throw row.Error("lookLike", "unknown biome \"" + like + "\" (the name of an earlier row)");
    // A copy, so that the changes below do not reach the earlier row. Its look was stored already
    // resolved, so borrowing can be chained: a third row may copy a second that itself copied the
    // first.
    nlohmann::json look = earlierLooks[static_cast<std::size_t>(found - earlier.begin())];
    // A merge patch goes into nested objects field by field: {"sky": {"cloudCover": 0.2}} changes
    // that one value and keeps the rest of the sky. Arrays such as "trees" or a colour are
    // replaced whole, and a null removes the field.
    if (row.Has("look")) look.merge_patch(row.Object("look"));
    return look;
}

BiomeRow ReadBiome(const FieldReader& row, const nlohmann::json& look, const AnimalCatalogue& species) {
    BiomeRow biome;
    biome.name = row.String("name");
    if (biome.name.empty()) throw row.Error("name", "should not be empty");
    // The merged look is what gets checked, so a row may write just a few fields as long as the
    // result is complete.
    biome.look = BiomeLook::Read(row.Inside("look", look));
    biome.species = row.Strings("species");
    for (std::size_t i = 0; i < biome.species.size(); ++i) {
        const std::string& name = biome.species[i];
        const std::string field = "species[" + std::to_string(i) + "]";
        if (species.Find(name) == nullptr)
            throw row.Error(field, "unknown species \"" + name + "\" (not a row of animals.json)");
        const auto earlier = biome.species.begin() + static_cast<std::ptrdiff_t>(i);
        // Searches only the names before this one. In ["deer", "wolf", "deer"], index 2 finds the
        // match at index 0 and throws; a name not met before gives back the end of the searched
        // range.
        if (std::find(biome.species.begin(), earlier, name) != earlier)
            throw row.Error(field, "\"" + name + "\" is listed twice");
    }
    return biome;
}

BiomeCatalogue ReadBuiltIn() {
    const std::optional<std::string> text = Resources::LoadText(BiomeCatalogue::kResource);
    if (!text) throw CatalogueError::At(BiomeCatalogue::kFile, 0, "", "missing from the program's resources");
    // The names are checked against the species in play at this moment, so a replacement species
    // catalogue should be put in place before the biomes are first read.
    return BiomeCatalogue::Parse(*text, AnimalCatalogue::Current());
}

using InPlay = CatalogueInPlay<BiomeCatalogue, ReadBuiltIn>;

}  // namespace

bool BiomeRow::Holds(std::string_view speciesName) const {
    return std::find(species.begin(), species.end(), speciesName) != species.end();
}

BiomeCatalogue BiomeCatalogue::Parse(std::string_view json, const AnimalCatalogue& species,
                                     std::string_view file) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json& rows = CatalogueRows(document, file, "biomes");
    BiomeCatalogue catalogue;
    std::vector<nlohmann::json> looks;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldReader row(file, static_cast<int>(i) + 1, rows[i]);
        // Worked out before this row is added, so a row cannot name itself or a later one in
        // "lookLike".
        nlohmann::json look = WrittenLook(row, catalogue.rows_, looks);
        BiomeRow biome = ReadBiome(row, look, species);
        if (catalogue.Find(biome.name) != nullptr)
            throw row.Error("name", "\"" + biome.name + "\" is already an earlier row's");
        catalogue.rows_.push_back(std::move(biome));
        // Must grow in step with rows_, because WrittenLook uses a row's index to find its look.
        looks.push_back(std::move(look));
    }
    return catalogue;
}

const BiomeCatalogue& BiomeCatalogue::Current() {
    return InPlay::Current();
}

void BiomeCatalogue::Use(BiomeCatalogue catalogue) {
    InPlay::Use(std::move(catalogue));
}

void BiomeCatalogue::UseBuiltIn() {
    InPlay::UseBuiltIn();
}

int BiomeCatalogue::Generation() {
    return InPlay::Generation();
}

const BiomeRow* BiomeCatalogue::Find(std::string_view name) const {
    for (const BiomeRow& row : rows_)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace ws::game::content
