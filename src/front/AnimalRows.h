#pragma once
// The front-end's view of the species catalogue (the compiled-in "animals" resource):
// per species its model's name, the body proportions the model is built to (the same
// numbers its hit boxes are made of) and the clips it sounds by event. The game checks
// the catalogue at start; a row lacking what is drawn or heard here is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws::front {

struct AnimalRow {
    std::string model;
    float length = 1.4f;
    float width = 0.45f;
    float thickness = 0.6f;
    float legLength = 0.8f;
    std::string callClip;
    std::string deathClip;
};

enum class AnimalEvent { Call, Death };

class AnimalRows {
  public:
    // Reads a catalogue's text; rows it cannot read are left out.
    static AnimalRows Parse(std::string_view json);
    // The built-in catalogue, read once.
    static const AnimalRows& BuiltIn();

    const std::vector<AnimalRow>& Rows() const { return rows_; }
    // The row of the species drawn with that model, or null.
    const AnimalRow* ForModel(std::string_view model) const;
    // Which event of which species a clip is, when it is one.
    std::optional<AnimalEvent> EventOf(std::string_view clip) const;

  private:
    std::vector<AnimalRow> rows_;
};

}  // namespace ws::front
