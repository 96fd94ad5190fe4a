/*
 * Fills the trophy table from the progress store and shows the chosen species' model and details.
 * Enabling the object runs Refresh, which rebuilds shown_, the list of row indices with at least
 * one animal taken, lays those rows out through PlaceRow and ends in Select. Select accepts only
 * an index found in shown_, so a choice made by a button depends on the last refresh.
 */
#include "game/menus/TrophyBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::game {

TrophyBoard::TrophyBoard() {
    Bind("Select", &TrophyBoard::Select);
}

void TrophyBoard::OnEnable() {
    Refresh();
}

std::string TrophyBoard::BestShotText(const Trophy& trophy) {
    if (trophy.bestShotMetres <= 0.0f) return "-";
    std::string text = std::to_string(std::lround(trophy.bestShotMetres)) + " m";
    const std::string zone = Trophies::ZoneName(trophy.bestShotZone);
    return zone.empty() ? text : text + "  " + zone;
}

void TrophyBoard::Refresh() {
    const ProgressStore& store = gameObject().GetRuntime().Store();
    shown_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Trophy trophy = Trophies::Read(store, rows[i].species);
        if (GameObject* row = rows[i].row.TryGet()) row->SetActive(trophy.taken > 0);
        if (trophy.taken <= 0) continue;
        if (Text* taken = rows[i].taken.TryGet()) taken->text = std::to_string(trophy.taken);
        if (Text* best = rows[i].bestShot.TryGet()) best->text = BestShotText(trophy);
        shown_.push_back(static_cast<int>(i));
    }
    // However many species the catalogue holds, the table keeps to its room.
    const float room = tableTop - tableBottom;
    // Rows shrink only when they would not fit. The default room is 0.68 - 0.12 = 0.56, which
    // eight rows of 0.07 just fill; ten rows get 0.056 each. An empty list takes rowHeight and so
    // avoids a division by zero.
    const float height =
        shown_.empty() ? rowHeight : std::min(rowHeight, room / static_cast<float>(shown_.size()));
    for (std::size_t place = 0; place < shown_.size(); ++place)
        PlaceRow(rows[static_cast<std::size_t>(shown_[place])], static_cast<int>(place), height);
    if (GameObject* note = emptyNote.TryGet()) note->SetActive(shown_.empty());
    if (GameObject* chosen = detail.TryGet()) chosen->SetActive(!shown_.empty());
    // selected_ is a row index, not a place on the board, so the choice holds when other rows
    // appear above it.
    const bool keep = std::find(shown_.begin(), shown_.end(), selected_) != shown_.end();
    Select(keep ? selected_ : (shown_.empty() ? -1 : shown_.front()));
}

void TrophyBoard::PlaceRow(const TrophyRow& row, int place, float height) const {
    GameObject* object = row.row.TryGet();
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const float top = tableTop - height * static_cast<float>(place);
    // The row fills 92% of its slot and the rest is the gap to the next one. With size and
    // position at zero, the anchors alone decide the rectangle.
    rect->anchorMin = Vec2(tableLeft, top - height * 0.92f);
    rect->anchorMax = Vec2(tableRight, top);
    rect->sizeDelta = Vec2(0.0f);
    rect->anchoredPosition = Vec2(0.0f);
}

void TrophyBoard::Select(int index) {
    const bool valid = std::find(shown_.begin(), shown_.end(), index) != shown_.end();
    selected_ = valid ? index : -1;
    // Runs before the early return, so an invalid index also clears the stage.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (GameObject* model = rows[i].model.TryGet()) model->SetActive(static_cast<int>(i) == selected_);
    if (!valid) return;
    const TrophyRow& row = rows[static_cast<std::size_t>(index)];
    const Trophy trophy = Trophies::Read(gameObject().GetRuntime().Store(), row.species);
    if (Text* name = chosenName.TryGet()) name->text = row.title;
    if (Text* taken = chosenTaken.TryGet()) taken->text = "TAKEN  " + std::to_string(trophy.taken);
    if (Text* best = chosenBestShot.TryGet()) best->text = "BEST SHOT  " + BestShotText(trophy);
}

}  // namespace ws::game
