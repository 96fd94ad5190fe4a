#include "game/menus/LevelListScroll.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ui.h"

namespace ws::game {

float LevelListScroll::Offset(float value) const {
    const int hidden = std::max(0, static_cast<int>(columns.size()) - visibleColumns);
    return std::clamp(value, 0.0f, 1.0f) * static_cast<float>(hidden);
}

// Laid out before its first frame, so a list never shows its columns piled up.
void LevelListScroll::OnEnable() {
    Layout();
}

void LevelListScroll::LateUpdate() {
    Scrollbar& bar = *scrollbar;
    // A wheel notch towards the player moves on to later levels.
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0.0f) bar.SetValue(std::clamp(bar.value - wheel * kWheelStep, 0.0f, 1.0f));
    Layout();
}

void LevelListScroll::Layout() {
    const float offset = Offset(scrollbar->value);
    const float width = 1.0f / static_cast<float>(visibleColumns);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        RectTransform& column = *columns[c];
        const float at = static_cast<float>(c) - offset;
        column.anchorMin.x = at * width;
        column.anchorMax.x = (at + 1.0f) * width;
        // A column more than half outside the window is not drawn over the panel's edge.
        const bool inside = at > -0.5f && at < static_cast<float>(visibleColumns) - 0.5f;
        if (column.gameObject().activeSelf() != inside) column.gameObject().SetActive(inside);
    }
}

}  // namespace ws::game
