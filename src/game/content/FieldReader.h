#pragma once
// Reads the fields of one JSON object of one catalogue row, each checked for presence,
// type and range; whatever is wrong is a CatalogueError naming the file, the row and
// the field's path inside the row ("herd.species", "waves[0][2].yaw").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/content/HuntingCatalogue.h"

namespace ws::game::content {

class FieldReader {
  public:
    using Json = nlohmann::json;

    FieldReader(std::string_view file, int row, const Json& object, std::string prefix = {});

    const Json& Field(std::string_view name) const;
    bool Has(std::string_view name) const { return object_.contains(name); }

    std::string String(std::string_view name) const;
    float Number(std::string_view name) const;
    float Positive(std::string_view name) const;
    float NotNegative(std::string_view name) const;
    int Integer(std::string_view name, int least) const;
    bool Boolean(std::string_view name) const;
    Vec3 Position(std::string_view name) const;
    const Json& Object(std::string_view name) const;
    // A list that holds something.
    const Json& List(std::string_view name) const;
    // A list of texts, none of them empty.
    std::vector<std::string> Strings(std::string_view name) const;
    FieldReader Inside(std::string_view name, const Json& object) const;
    FieldReader InsideObject(std::string_view name) const { return Inside(name, Object(name)); }

    CatalogueError Error(std::string_view name, std::string_view problem) const;

  private:
    std::string Path(std::string_view name) const;

    std::string_view file_;
    int row_;
    const Json& object_;
    std::string prefix_;
};

// The rows of a catalogue's text: its top-level object's list `listName`, each an
// object; an unreadable text or a missing list is an error naming the file.
const nlohmann::json& CatalogueRows(const nlohmann::json& document, std::string_view file,
                                    std::string_view listName);

}  // namespace ws::game::content
