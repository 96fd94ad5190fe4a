/*
 * Turns Escape into a press on the back button of a listed panel.
 */
#include "game/menus/MenuBackKey.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ui.h"

namespace ws::game {

void MenuBackKey::Update() {
    if (Input::GetKeyDown("Escape")) Back();
}

bool MenuBackKey::Back() {
    for (Entry& entry : entries) {
        GameObject* panel = entry.panel.TryGet();
        if (panel == nullptr || !panel->activeInHierarchy()) continue;
        Button* back = entry.back.TryGet();
        // A shown panel without a live button ends the search with false; entries after it are not
        // tried.
        return back != nullptr && back->Press();
    }
    return false;
}

}  // namespace ws::game
