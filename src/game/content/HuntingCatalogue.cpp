#include "game/content/HuntingCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Resources.h"

namespace ws::game::content {

namespace {

using Json = nlohmann::json;

constexpr double kLargest = 1.0e6;  // metres, degrees or factors: nothing in a level comes near

// A JSON number a float holds (a double beyond a float's range would not convert).
bool IsPlainNumber(const Json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= kLargest;
}

// Reads the fields of one JSON object of one row, each checked for presence and type.
class FieldReader {
  public:
    FieldReader(std::string_view file, int row, const Json& object, std::string prefix)
        : file_(file), row_(row), object_(object), prefix_(std::move(prefix)) {}

    const Json& Field(std::string_view name) const {
        const auto found = object_.find(name);
        if (found == object_.end()) throw Error(name, "missing");
        return *found;
    }
    bool Has(std::string_view name) const { return object_.contains(name); }

    std::string String(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_string()) throw Error(name, "should be a string");
        return value.get<std::string>();
    }
    float Number(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_number()) throw Error(name, "should be a number");
        if (!IsPlainNumber(value)) throw Error(name, "should be from -1000000 to 1000000");
        return static_cast<float>(value.get<double>());
    }
    float Positive(std::string_view name) const {
        const float value = Number(name);
        if (!(value > 0.0f)) throw Error(name, "should be above 0");
        return value;
    }
    int Integer(std::string_view name, int least) const {
        const Json& value = Field(name);
        if (!value.is_number_integer()) throw Error(name, "should be a whole number");
        const std::int64_t whole = value.get<std::int64_t>();
        if (whole < least || whole > 1000000)
            throw Error(name, "should be from " + std::to_string(least) + " to 1000000");
        return static_cast<int>(whole);
    }
    bool Boolean(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_boolean()) throw Error(name, "should be true or false");
        return value.get<bool>();
    }
    Vec3 Position(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), IsPlainNumber))
            throw Error(name, "should be three numbers [x, y, z] within 1000000");
        return Vec3(static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()),
                    static_cast<float>(value[2].get<double>()));
    }
    const Json& Object(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_object()) throw Error(name, "should be an object");
        return value;
    }
    const Json& List(std::string_view name) const {
        const Json& value = Field(name);
        if (!value.is_array()) throw Error(name, "should be a list");
        if (value.empty()) throw Error(name, "should not be empty");
        return value;
    }
    FieldReader Inside(std::string_view name, const Json& object) const {
        return FieldReader(file_, row_, object, Path(name));
    }

    CatalogueError Error(std::string_view name, std::string_view problem) const {
        return CatalogueError::At(file_, row_, Path(name), problem);
    }

  private:
    std::string Path(std::string_view name) const {
        if (prefix_.empty()) return std::string(name);
        return name.empty() || name.front() == '[' ? prefix_ + std::string(name)
                                                   : prefix_ + "." + std::string(name);
    }

    std::string_view file_;
    int row_;
    const Json& object_;
    std::string prefix_;
};

HerdRow ReadHerd(const FieldReader& herd) {
    HerdRow row;
    row.species = herd.String("species");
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
        std::vector<SpawnRow>& wave = waves.emplace_back();
        for (std::size_t s = 0; s < list[w].size(); ++s) {
            const std::string spawnName = waveName + "[" + std::to_string(s) + "]";
            if (!list[w][s].is_object()) throw level.Error(spawnName, "should be an object");
            const FieldReader spawn = level.Inside(spawnName, list[w][s]);
            wave.push_back({spawn.String("species"), spawn.Position("position"), spawn.Number("yaw")});
        }
    }
    return waves;
}

HuntingLevelRow ReadLevel(const FieldReader& level, int expectedNumber) {
    HuntingLevelRow row;
    row.number = level.Integer("number", 1);
    if (row.number != expectedNumber)
        throw level.Error("number", "is " + std::to_string(row.number) + " where level " +
                                        std::to_string(expectedNumber) +
                                        " belongs (levels run 1, 2, 3... in order)");
    row.animal = level.String("animal");
    row.biome = level.String("biome");
    const bool hasHerd = level.Has("herd");
    if (hasHerd == level.Has("waves")) throw level.Error("herd", "a level has either \"herd\" or \"waves\"");
    row.herd = hasHerd;
    if (hasHerd) {
        row.herdRow = ReadHerd(level.Inside("herd", level.Object("herd")));
        if (level.Has("valleyRun")) row.valleyRun = level.Boolean("valleyRun");
    } else {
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

// Read on first use (once, whichever thread asks first); a failed read is tried again.
std::unique_ptr<HuntingCatalogue>& Slot() {
    static std::unique_ptr<HuntingCatalogue> current = std::make_unique<HuntingCatalogue>(ReadBuiltIn());
    return current;
}

int& GenerationCounter() {
    static int generation = 1;
    return generation;
}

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
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded()) throw CatalogueError::At(file, 0, "", "not readable as JSON");
    if (!document.is_object())
        throw CatalogueError::At(file, 0, "", "should be an object holding \"levels\"");
    const FieldReader top(file, 0, document, "");
    const Json& levels = top.List("levels");
    HuntingCatalogue catalogue;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (!levels[i].is_object()) throw CatalogueError::At(file, row, "", "should be an object");
        catalogue.rows_.push_back(ReadLevel(FieldReader(file, row, levels[i], ""), row));
    }
    return catalogue;
}

const HuntingCatalogue& HuntingCatalogue::Current() {
    return *Slot();
}

void HuntingCatalogue::Use(HuntingCatalogue catalogue) {
    Slot() = std::make_unique<HuntingCatalogue>(std::move(catalogue));
    ++GenerationCounter();
}

void HuntingCatalogue::UseBuiltIn() {
    Use(ReadBuiltIn());
}

int HuntingCatalogue::Generation() {
    Current();
    return GenerationCounter();
}

const HuntingLevelRow& HuntingCatalogue::Row(int number) const {
    return rows_[static_cast<std::size_t>(std::clamp(number, 1, Count()) - 1)];
}

int HuntingLevelCount() {
    return HuntingCatalogue::Current().Count();
}

}  // namespace ws::game::content
