/*
 * Looks up the mission player and the carried weapon afresh each frame and writes the magazine's
 * state to one text.
 */
#include "game/missions/AmmoCounter.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "kit/MissionPlayer.h"
#include "kit/Weapon.h"

namespace ws::game {

void AmmoCounter::Update() {
    Text* shown = text.TryGet();
    if (!shown) return;
    const kit::MissionPlayer* player = kit::MissionPlayer::instance.TryGet();
    const kit::Weapon* weapon = player ? player->weapon.TryGet() : nullptr;
    if (!weapon) {
        // Without a player or weapon the text is emptied, so an old count does not stay on screen.
        shown->text.clear();
        return;
    }
    shown->text = weapon->IsReloading() ? std::string("RELOADING")
                                        : std::to_string(weapon->BulletsLeft()) + " / " +
                                              std::to_string(weapon->stats.magazineSize);
}

}  // namespace ws::game
