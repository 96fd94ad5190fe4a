/*
 * Builds the hunting levels from JSON text and answers questions about the catalogue in play.
 * Parse has CatalogueRows check the outline, then ReadLevel takes each row and hands on to
 * ReadHerd or ReadWaves, whichever kind it is. The first bad field throws, so no half-read
 * catalogue gets out. The static functions forward to one shared InPlay holder; Use destroys the
 * catalogue it replaces, so references taken from Current or Row must not be kept across it.
 */
#include "game/content/HuntingCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "game/content/CatalogueInPlay.h"
#include "game/content/FieldReader.h"

namespace ws::game::content {

namespace {

using Json = nlohmann::json;

HerdRow ReadHerd(const FieldReader& herd) {
    HerdRow row;
    row.species = herd.String("species");
    // The key may be left out, which keeps the target empty for the game's default to fill; when
    // present it must be at least 1.
    if (herd.Has("killTarget")) row.killTarget = herd.Integer("killTarget", 1);
    row.runners = herd.Integer("runners", 1);
    row.extraRunners = herd.Integer("extraRunners", 0);
    row.extraCondition = herd.Integer("extraCondition", 0);
    row.distance = herd.Positive("distance");
    row.scrollSpeed = herd.Number("scrollSpeed");
    row.sway = herd.Number("sway");
    return row;
}

std::vector<std::vector<SpawnRow>> ReadWaves(const FieldReader& level) {
    std::vector<std::vector<SpawnRow>> waves;
    const Json& list = level.List("waves");
    for (std::size_t w = 0; w < list.size(); ++w) {
        const std::string waveName = "waves[" + std::to_string(w) + "]";
        if (!list[w].is_array()) throw level.Error(waveName, "should be a list of spawns");
        if (list[w].empty()) throw level.Error(waveName, "should not be empty");
        // The reference stays good through the inner loop because waves grows only at the start of
        // the next pass.
        std::vector<SpawnRow>& wave = waves.emplace_back();
        for (std::size_t s = 0; s < list[w].size(); ++s) {
            const std::string spawnName = waveName + "[" + std::to_string(s) + "]";
            if (!list[w][s].is_object()) throw level.Error(spawnName, "should be an object");
            // The label carries both indexes, so a bad yaw in the third spawn of the first wave is
            // reported as "waves[0][2].yaw".
            const FieldReader spawn = level.Inside(spawnName, list[w][s]);
            wave.push_back({spawn.String("species"), spawn.Position("position"), spawn.Number("yaw")});
        }
    }
    return waves;
}

HuntingLevelRow ReadLevel(const FieldReader& level, int expectedNumber) {
    HuntingLevelRow row;
    row.number = level.Integer("number", 1);
    // The number must match the row's place in the list, since Row finds a level by its index
    // alone.
    if (row.number != expectedNumber)
        throw level.Error("number", "is " + std::to_string(row.number) + " where level " +
                                        std::to_string(expectedNumber) +
                                        " belongs (levels run 1, 2, 3... in order)");
    row.animal = level.String("animal");
    row.biome = level.String("biome");
    const bool hasHerd = level.Has("herd");
    // Equal answers mean the row has both keys or neither, and both cases are refused.
    if (hasHerd == level.Has("waves")) throw level.Error("herd", "a level has either \"herd\" or \"waves\"");
    row.herd = hasHerd;
    if (hasHerd) {
        row.herdRow = ReadHerd(level.Inside("herd", level.Object("herd")));
        if (level.Has("valleyRun")) row.valleyRun = level.Boolean("valleyRun");
    } else {
        // Refused even when its value is false.
        if (level.Has("valleyRun")) throw level.Error("valleyRun", "belongs to herd levels only");
        row.waves = ReadWaves(level);
    }
    const FieldReader player = level.Inside("player", level.Object("player"));
    row.playerPosition = player.Position("position");
    row.playerYaw = player.Number("yaw");
    row.toughness = level.Positive("toughness");
    row.speed = level.Positive("speed");
    row.timeLimit = level.Integer("timeLimit", 1);
    return row;
}

HuntingCatalogue ReadBuiltIn() {
    const std::optional<std::string> text = Resources::LoadText(HuntingCatalogue::kResource);
    if (!text)
        throw CatalogueError::At(HuntingCatalogue::kFile, 0, "", "missing from the program's resources");
    return HuntingCatalogue::Parse(*text);
}

using InPlay = CatalogueInPlay<HuntingCatalogue, ReadBuiltIn>;

}  // namespace

CatalogueError CatalogueError::At(std::string_view file, int row, std::string_view field,
                                  std::string_view problem) {
    std::string message(file);
    if (row > 0) message += ": row " + std::to_string(row);
    if (!field.empty()) message += ": field \"" + std::string(field) + "\"";
    message += ": " + std::string(problem);
    return CatalogueError(message);
}

HuntingCatalogue HuntingCatalogue::Parse(std::string_view json, std::string_view file) {
    // The last argument turns parse exceptions off; unreadable text gives a discarded value, which
    // CatalogueRows turns into a CatalogueError. The document must live through the loop, as the
    // levels and their readers refer into it.
    const Json document = Json::parse(json, nullptr, false);
    const Json& levels = CatalogueRows(document, file, "levels");
    HuntingCatalogue catalogue;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        catalogue.rows_.push_back(ReadLevel(FieldReader(file, row, levels[i], ""), row));
    }
    return catalogue;
}

const HuntingCatalogue& HuntingCatalogue::Current() {
    return InPlay::Current();
}

void HuntingCatalogue::Use(HuntingCatalogue catalogue) {
    // The holder's slot starts out with the built-in catalogue, so a first call here still reads
    // that one before replacing it, and can throw its errors.
    InPlay::Use(std::move(catalogue));
}

void HuntingCatalogue::UseBuiltIn() {
    InPlay::UseBuiltIn();
}

int HuntingCatalogue::Generation() {
    return InPlay::Generation();
}

const HuntingLevelRow& HuntingCatalogue::Row(int number) const {
    // Level 0 gives the first row, and with 30 rows level 99 gives row 30. The clamp needs at
    // least one row, which Parse guarantees by refusing an empty list.
    return rows_[static_cast<std::size_t>(std::clamp(number, 1, Count()) - 1)];
}

int HuntingLevelCount() {
    return HuntingCatalogue::Current().Count();
}

std::optional<int> HerdKillTargetOf(int level) {
    const HuntingCatalogue& catalogue = HuntingCatalogue::Current();
    // Checked here because Row clamps: level 0 would otherwise answer with level 1's target.
    if (level < 1 || level > catalogue.Count()) return std::nullopt;
    const HuntingLevelRow& row = catalogue.Row(level);
    return row.herd ? row.herdRow.killTarget : std::nullopt;
}

}  // namespace ws::game::content
