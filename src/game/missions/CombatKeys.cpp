#include "game/missions/CombatKeys.h"

#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "game/missions/GameController.h"
#include "kit/MissionPlayer.h"

namespace ws::game {

namespace {

struct KeyOperation {
    InputAction action;
    std::string_view operation;
};
constexpr std::array<KeyOperation, 6> kKeys{{{InputAction::Reload, "OnReload"},
                                             {InputAction::Crouch, "OnCrouch"},
                                             {InputAction::SwitchWeapon, "OnNext"},
                                             {InputAction::GunView, "OnView"},
                                             {InputAction::Grenade, "OnGernade"},
                                             {InputAction::Health, "OnHealth"}}};

}  // namespace

void CombatKeys::Update() {
    GameController* target = controller.TryGet();
    if (!target) return;
    if (kit::MissionPlayer* player = kit::MissionPlayer::instance.TryGet()) player->readKeys = false;
    const Operations& operations = target->GetOperations();
    // A frozen game (pause, sensitivity panel) or a lost mission takes no combat input.
    if (Time::TimeScale() == 0.0f || !target->TakesInput()) {
        if (firing) operations.Invoke("OnPointerUp");
        firing = false;
        return;
    }
    // A click quicker than a frame is down and up before the frame reads it: it is
    // still a press of the fire button.
    const bool held = Input::GetAction(InputAction::Fire);
    const bool pressed = Input::GetActionDown(InputAction::Fire);
    if ((held || pressed) && !firing) operations.Invoke("OnPointerDown");
    if (!held && (firing || pressed)) operations.Invoke("OnPointerUp");
    firing = held;
    for (const KeyOperation& entry : kKeys)
        if (Input::GetActionDown(entry.action)) operations.Invoke(entry.operation);
}

}  // namespace ws::game
