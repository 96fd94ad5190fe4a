/*
 * Turns the species text into checked rows and keeps one catalogue in play. Parse walks the rows
 * in order and hands each to ReadSpecies, which reads the nested groups through small readers of
 * their own. The first bad field throws, so a caller gets a complete catalogue or none.
 * ReadBuiltIn feeds the packaged text through the same Parse, and CatalogueInPlay uses it as the
 * source when no other catalogue has been put in play.
 */
#include "game/content/AnimalCatalogue.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Resources.h"
#include "game/content/CatalogueInPlay.h"
#include "game/content/FieldReader.h"

namespace ws::game::content {

namespace {

SpeciesKind ReadKind(const FieldReader& row) {
    const std::string kind = row.String("kind");
    if (kind == "grazer") return SpeciesKind::Grazer;
    if (kind == "defender") return SpeciesKind::Defender;
    if (kind == "predator") return SpeciesKind::Predator;
    throw row.Error("kind", "is \"" + kind + "\"; it should be \"grazer\", \"defender\" or \"predator\"");
}

BodySize ReadBody(const FieldReader& body) {
    return {body.Positive("length"), body.Positive("width"), body.Positive("thickness"),
            body.Positive("legLength")};
}

ZoneBounds ReadZone(const FieldReader& zones, std::string_view name) {
    const FieldReader zone = zones.InsideObject(name);
    const ZoneBounds bounds{zone.Position("centre"), zone.Position("halfSize")};
    // Written as "not above 0" so that a zero size is refused along with a negative one; a flat
    // box would have no volume to hit.
    for (int axis = 0; axis < 3; ++axis)
        if (!(bounds.halfSize[axis] > 0.0f)) throw zone.Error("halfSize", "should be three numbers above 0");
    return bounds;
}

// On each axis the distance between the centres plus the inner half size must fit in the outer
// half size. With an outer box at 0 of half size 0.3, an inner one at 0.1 of half size 0.2 reaches
// 0.3 and passes, while half size 0.25 reaches 0.35 and fails. The small allowance keeps boxes
// that share a face from failing on float rounding.
bool Inside(const ZoneBounds& inner, const ZoneBounds& outer) {
    constexpr float kRounding = 1e-4f;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(inner.centre[axis] - outer.centre[axis]) + inner.halfSize[axis] >
            outer.halfSize[axis] + kRounding)
            return false;
    return true;
}

SpeciesZoneBounds ReadZones(const FieldReader& zones) {
    const SpeciesZoneBounds bounds{ReadZone(zones, "head"), ReadZone(zones, "heart"), ReadZone(zones, "body"),
                                   ReadZone(zones, "legs")};
    // A shot is judged a heart shot on its way into the body; a heart outside it could never be struck.
    if (!Inside(bounds.heart, bounds.body)) throw zones.Error("heart", "should lie inside \"body\"");
    return bounds;
}

SpeciesRow ReadSpecies(const FieldReader& row) {
    SpeciesRow species;
    species.name = row.String("name");
    if (species.name.empty()) throw row.Error("name", "should not be empty");
    species.displayName = row.String("displayName");
    species.model = row.String("model");
    species.kind = ReadKind(row);
    species.hitPoints = row.Positive("hitPoints");
    species.walkSpeed = row.Positive("walkSpeed");
    species.runSpeed = row.Positive("runSpeed");
    species.awareness = row.Positive("awareness");
    const FieldReader attack = row.InsideObject("attack");
    // Damage and reach may be 0, unlike the sizes and speeds, so an animal that does no harm can
    // still be written.
    species.attackDamage = attack.NotNegative("damage");
    species.attackReach = attack.NotNegative("reach");
    species.body = ReadBody(row.InsideObject("body"));
    const FieldReader head = row.InsideObject("head");
    species.head = {head.Position("centre"), head.Positive("radius")};
    const FieldReader sounds = row.InsideObject("sounds");
    species.sounds = {sounds.String("call"), sounds.String("death")};
    // Leaving the field out and writing it empty are told apart: the first means no picture and
    // keeps the empty default, the second is refused as a mistake.
    if (row.Has("picture")) {
        species.picture = row.String("picture");
        if (species.picture.empty())
            throw row.Error("picture", "should not be empty (leave it out for none)");
    }
    species.zones = ReadZones(row.InsideObject("zones"));
    return species;
}

AnimalCatalogue ReadBuiltIn() {
    const std::optional<std::string> text = Resources::LoadText(AnimalCatalogue::kResource);
    if (!text)
        throw CatalogueError::At(AnimalCatalogue::kFile, 0, "", "missing from the program's resources");
    return AnimalCatalogue::Parse(*text);
}

using InPlay = CatalogueInPlay<AnimalCatalogue, ReadBuiltIn>;

}  // namespace

AnimalCatalogue AnimalCatalogue::Parse(std::string_view json, std::string_view file) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing the
    // JSON library's own error. CatalogueRows gets that value together with the file name.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json& rows = CatalogueRows(document, file, "species");
    AnimalCatalogue catalogue;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 1 in messages, so the entry at index 0 is reported as row 1.
        const FieldReader row(file, static_cast<int>(i) + 1, rows[i]);
        SpeciesRow species = ReadSpecies(row);
        // Only rows already accepted are searched, so it is the later of two equal names that is
        // reported. The comparison is exact, including case.
        if (catalogue.Find(species.name) != nullptr)
            throw row.Error("name", "\"" + species.name + "\" is already an earlier row's");
        catalogue.rows_.push_back(std::move(species));
    }
    return catalogue;
}

const AnimalCatalogue& AnimalCatalogue::Current() {
    return InPlay::Current();
}

void AnimalCatalogue::Use(AnimalCatalogue catalogue) {
    InPlay::Use(std::move(catalogue));
}

void AnimalCatalogue::UseBuiltIn() {
    InPlay::UseBuiltIn();
}

int AnimalCatalogue::Generation() {
    return InPlay::Generation();
}

// The pointer leads into this catalogue's own vector, so it must not be kept after the catalogue
// is replaced or destroyed.
const SpeciesRow* AnimalCatalogue::Find(std::string_view name) const {
    for (const SpeciesRow& row : rows_)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace ws::game::content
