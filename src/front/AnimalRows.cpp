/*
 * Reads the species catalogue from JSON into rows and answers lookups by model name and by sound
 * clip. Parse keeps the rows ReadRow accepts, in catalogue order, and BuiltIn caches the result
 * for the compiled-in text. Lookups scan from the front, so the earliest matching row wins.
 */
#include "front/AnimalRows.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace ws::front {

namespace {

using Json = nlohmann::json;

// All or nothing: one missing or wrongly typed field rejects the row, so a half-filled animal
// never leaves here.
std::optional<AnimalRow> ReadRow(const Json& row) {
    if (!row.is_object()) return std::nullopt;
    const auto model = row.find("model");
    const auto body = row.find("body");
    const auto sounds = row.find("sounds");
    if (model == row.end() || !model->is_string() || body == row.end() || !body->is_object() ||
        sounds == row.end() || !sounds->is_object())
        return std::nullopt;
    AnimalRow animal;
    animal.model = model->get<std::string>();
    // Pairs each key with the field it fills, so the check and the copy are written once for all
    // four sizes. Whole numbers pass too and become floats.
    for (auto [name, into] :
         {std::pair{"length", &animal.length}, std::pair{"width", &animal.width},
          std::pair{"thickness", &animal.thickness}, std::pair{"legLength", &animal.legLength}}) {
        const auto value = body->find(name);
        if (value == body->end() || !value->is_number()) return std::nullopt;
        *into = value->get<float>();
    }
    for (auto [name, into] : {std::pair{"call", &animal.callClip}, std::pair{"death", &animal.deathClip}}) {
        const auto value = sounds->find(name);
        if (value == sounds->end() || !value->is_string()) return std::nullopt;
        *into = value->get<std::string>();
    }
    return animal;
}

}  // namespace

AnimalRows AnimalRows::Parse(std::string_view json) {
    AnimalRows rows;
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so the test below returns an empty list.
    const Json document = Json::parse(json, nullptr, false);
    if (!document.is_object() || !document.contains("species") || !document["species"].is_array())
        return rows;
    for (const Json& row : document["species"])
        if (std::optional<AnimalRow> animal = ReadRow(row)) rows.rows_.push_back(std::move(*animal));
    return rows;
}

const AnimalRows& AnimalRows::BuiltIn() {
    // Built on the first call and kept for the program's life, so a missing resource is warned
    // about once and the empty list stays.
    static const AnimalRows rows = [] {
        const std::optional<std::string> text = Resources::LoadText("animals");
        if (!text) Log::Warning("The species catalogue is missing: animals are drawn in one plain shape");
        return text ? Parse(*text) : AnimalRows{};
    }();
    return rows;
}

// The pointer refers into rows_, so it is good only while this AnimalRows lives unchanged.
const AnimalRow* AnimalRows::ForModel(std::string_view model) const {
    for (const AnimalRow& row : rows_)
        if (row.model == model) return &row;
    return nullptr;
}

std::optional<AnimalEvent> AnimalRows::EventOf(std::string_view clip) const {
    for (const AnimalRow& row : rows_) {
        // Death is tested first: a row using one clip for both events reports Death.
        if (clip == row.deathClip) return AnimalEvent::Death;
        if (clip == row.callClip) return AnimalEvent::Call;
    }
    return std::nullopt;
}

}  // namespace ws::front
