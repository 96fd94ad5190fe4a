/*
 * Each late update works out the text the scope calls for and writes it only when the label
 * differs; without a player the text is empty.
 */
#include "game/presentation/ZoomStepText.h"

#include <string>

#include "engine/Ui.h"
#include "kit/PlayerController.h"
#include "kit/ScopeSteps.h"

namespace ws::game {

void ZoomStepText::LateUpdate() {
    Text* line = text.TryGet();
    if (!line) return;
    const kit::PlayerController* player = kit::PlayerController::instance.TryGet();
    std::string shown = player && player->IsScoped() ? kit::ScopeSteps::Label(player->Magnification()) : "";
    if (line->text != shown) line->text = std::move(shown);
}

}  // namespace ws::game
