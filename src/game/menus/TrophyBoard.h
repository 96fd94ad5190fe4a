#pragma once
// The trophy board of the main menu: one row for each species the player has taken,
// with the number taken and the best shot (the longest that killed one, and the zone
// it struck), packed from the top in catalogue order, and the chosen animal's model on
// the board's stage. A player who has taken nothing yet is told how to start.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/hunting/Trophies.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

struct TrophyRow {
    std::string species;  // the NPC type the store keys are named after
    std::string title;    // shown: "Deer"
    Handle<GameObject> row;
    Handle<Text> taken, bestShot;
    Handle<GameObject> model;  // on the stage
};

class TrophyBoard : public Component {
  public:
    TrophyBoard();

    void OnEnable() override;
    // Reads the store again and lays the rows out; keeps the chosen animal when it is still shown.
    void Refresh();
    // Shows the animal of row `index` (0-based, in the rows' order) on the stage.
    void Select(int index);

    // "182 m  HEAD", "182 m" when the zone is unknown, "-" with no measured shot.
    static std::string BestShotText(const Trophy& trophy);
    // Rows shown by the last refresh, in order of their place on the board.
    const std::vector<int>& ShownRows() const { return shown_; }
    int Selected() const { return selected_; }

    // scene data
    std::vector<TrophyRow> rows;
    Handle<GameObject> emptyNote, detail;
    Handle<Text> chosenName, chosenTaken, chosenBestShot;
    // The table's room on the board, as anchor fractions; rows are at most `rowHeight` high.
    float tableTop = 0.68f;
    float tableBottom = 0.12f;
    float tableLeft = 0.03f;
    float tableRight = 0.58f;
    float rowHeight = 0.07f;

  private:
    void PlaceRow(const TrophyRow& row, int place, float height) const;

    std::vector<int> shown_;
    int selected_ = -1;
};

}  // namespace ws::game
