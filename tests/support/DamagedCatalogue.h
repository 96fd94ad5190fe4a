#pragma once
// One damage done to a catalogue's JSON, for the tables of refused catalogues: a
// field changed or dropped, and what the loader must say of it.
#include <nlohmann/json.hpp>
#include <string>

namespace ws::testing {

struct CatalogueDamage {
    const char* pointer;   // what is changed, as a JSON pointer
    nlohmann::json value;  // what it becomes; ignored with `drop`
    bool drop;             // the field is removed instead
    const char* said;      // the loader's whole message
};

// `text` with the damage done, as JSON text.
inline std::string Damaged(const char* text, const CatalogueDamage& damage) {
    nlohmann::json catalogue = nlohmann::json::parse(text);
    const nlohmann::json::json_pointer at(damage.pointer);
    if (damage.drop)
        catalogue[at.parent_pointer()].erase(at.back());
    else
        catalogue[at] = damage.value;
    return catalogue.dump();
}

}  // namespace ws::testing
