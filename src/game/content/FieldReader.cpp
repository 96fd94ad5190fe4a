/*
 * Turns the fields of a JSON object into typed values, or throws an error that says where the
 * trouble is. The typed getters find their key through Field, directly or by way of List, and test
 * the JSON type before converting, so a wrong type never reaches the JSON library's own
 * exceptions. Failures pass through Error, which adds the nested path. A reader holds a reference
 * to the object and a view of the file name, so both must outlive it and the readers Inside makes
 * from it. CatalogueRows is the step before: it checks a whole document down to its rows.
 */
#include "game/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ws::game::content {

namespace {

// The limit itself is allowed, on both sides of zero. The messages below spell the number out, so
// change them with it.
constexpr double kLargest = 1.0e6;  // metres, degrees or factors: nothing in a row comes near

// A JSON number a float holds (a double beyond a float's range would not convert).
bool IsPlainNumber(const nlohmann::json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= kLargest;
}

}  // namespace

FieldReader::FieldReader(std::string_view file, int row, const Json& object, std::string prefix)
    : file_(file), row_(row), object_(object), prefix_(std::move(prefix)) {}

const FieldReader::Json& FieldReader::Field(std::string_view name) const {
    const auto found = object_.find(name);
    if (found == object_.end()) throw Error(name, "missing");
    return *found;
}

std::string FieldReader::String(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_string()) throw Error(name, "should be a string");
    return value.get<std::string>();
}

float FieldReader::Number(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_number()) throw Error(name, "should be a number");
    if (!IsPlainNumber(value)) throw Error(name, "should be from -1000000 to 1000000");
    return static_cast<float>(value.get<double>());
}

float FieldReader::Positive(std::string_view name) const {
    const float value = Number(name);
    // Tested after narrowing to float: 1e-60 is above 0 as a double but becomes 0 here and is
    // refused.
    if (!(value > 0.0f)) throw Error(name, "should be above 0");
    return value;
}

float FieldReader::NotNegative(std::string_view name) const {
    const float value = Number(name);
    if (value < 0.0f) throw Error(name, "should be 0 or more");
    return value;
}

int FieldReader::Integer(std::string_view name, int least) const {
    const Json& value = Field(name);
    // A value written 3.0 is stored as a floating-point number and refused; 3 passes.
    if (!value.is_number_integer()) throw Error(name, "should be a whole number");
    // Read at 64 bits so that 3000000000 is compared at its real size and refused, not wrapped
    // into an int first.
    const std::int64_t whole = value.get<std::int64_t>();
    if (whole < least || whole > 1000000)
        throw Error(name, "should be from " + std::to_string(least) + " to 1000000");
    return static_cast<int>(whole);
}

bool FieldReader::Boolean(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_boolean()) throw Error(name, "should be true or false");
    return value.get<bool>();
}

Vec3 FieldReader::Position(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), IsPlainNumber))
        throw Error(name, "should be three numbers [x, y, z] within 1000000");
    return Vec3(static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()),
                static_cast<float>(value[2].get<double>()));
}

const FieldReader::Json& FieldReader::Object(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_object()) throw Error(name, "should be an object");
    return value;
}

const FieldReader::Json& FieldReader::List(std::string_view name) const {
    const Json& value = Field(name);
    if (!value.is_array()) throw Error(name, "should be a list");
    // Callers can count on at least one item.
    if (value.empty()) throw Error(name, "should not be empty");
    return value;
}

std::vector<std::string> FieldReader::Strings(std::string_view name) const {
    std::vector<std::string> texts;
    const Json& list = List(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            throw Error(item, "should be a name in quotes");
        texts.push_back(list[i].get<std::string>());
    }
    return texts;
}

FieldReader FieldReader::Inside(std::string_view name, const Json& object) const {
    // The name is only a label for messages and is not looked up, so it can be a path such as
    // "waves[0][2]" that is no key of the object.
    return FieldReader(file_, row_, object, Path(name));
}

CatalogueError FieldReader::Error(std::string_view name, std::string_view problem) const {
    return CatalogueError::At(file_, row_, Path(name), problem);
}

std::string FieldReader::Path(std::string_view name) const {
    if (prefix_.empty()) return std::string(name);
    // An index or an empty name joins without a dot: "waves" and "[0]" give "waves[0]", while
    // "herd" and "species" give "herd.species".
    return name.empty() || name.front() == '[' ? prefix_ + std::string(name)
                                               : prefix_ + "." + std::string(name);
}

const nlohmann::json& CatalogueRows(const nlohmann::json& document, std::string_view file,
                                    std::string_view listName) {
    // Tested first because a discarded value is not an object either, and would get the less
    // helpful message below.
    if (document.is_discarded()) throw CatalogueError::At(file, 0, "", "not readable as JSON");
    if (!document.is_object())
        throw CatalogueError::At(file, 0, "",
                                 "should be an object holding \"" + std::string(listName) + "\"");
    const FieldReader top(file, 0, document);
    // The reference points into the document, not into the local reader, so it stays good for as
    // long as the document does.
    const nlohmann::json& rows = top.List(listName);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].is_object())
            throw CatalogueError::At(file, static_cast<int>(i) + 1, "", "should be an object");
    return rows;
}

}  // namespace ws::game::content
