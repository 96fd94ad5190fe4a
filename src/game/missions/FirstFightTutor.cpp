/*
 * Drives the teaching cards of the first mission as a sequence of steps that only moves forward.
 * Start writes the texts from the current key bindings and picks the first step, or Done when the
 * stored mission number is another one. Update goes from the tap overlay to the keys card and then
 * waits for a hit; the hit test after the switch can cut the card short. Both cards share
 * shownFor_, so each step that shows one resets it.
 */
#include "game/missions/FirstFightTutor.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"

namespace ws::game {

namespace {
// Calls SetActive only when the state differs, so repeated calls do nothing more; an empty handle
// is passed over.
void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.TryGet(); live && live->activeSelf() != shown) live->SetActive(shown);
}
}  // namespace

std::string FirstFightTutor::KeysTitleLine() {
    const std::string fire = Input::BoundLabel(InputAction::Fire);
    // Depends on the exact label Input gives the left button. Another binding is named as it is,
    // so a label of "F" gives "F fires".
    const std::string fires = fire == "Left mouse" ? "left button fires" : fire + " fires";
    return "Aim with the mouse, " + fires + ", " + Input::BoundLabel(InputAction::WalkForward) + " " +
           Input::BoundLabel(InputAction::WalkLeft) + " " + Input::BoundLabel(InputAction::WalkBack) + " " +
           Input::BoundLabel(InputAction::WalkRight) + " walk";
}

std::string FirstFightTutor::KeysLine() {
    auto key = [](InputAction action, const char* what) { return Input::BoundLabel(action) + " " + what; };
    return key(InputAction::Crouch, "crouch") + "   " + key(InputAction::SwitchWeapon, "switch") + "   " +
           key(InputAction::GunView, "scope") + "   " + key(InputAction::Grenade, "grenade") + "   " +
           key(InputAction::Health, "health") + "   " + key(InputAction::Reload, "reload");
}

std::string FirstFightTutor::HitLine() {
    return "You are hit! The red mark by the sights points to the shooter.\nCrouch (" +
           Input::BoundLabel(InputAction::Crouch) + ") behind cover, shoot when he rises, " +
           Input::BoundLabel(InputAction::Health) + " heals.";
}

void FirstFightTutor::Start() {
    if (Text* line = keysTitle.TryGet()) line->text = KeysTitleLine();
    if (Text* line = keysText.TryGet()) line->text = KeysLine();
    if (Text* line = hitText.TryGet()) line->text = HitLine();
    teaches = Store().GetInt(keys::LevelCount, 0) == missions::kFirstMission;
    step_ = teaches ? Step::WaitingForTap : Step::Done;
    Show(keysCard, false);
    Show(hitHint, false);
}

void FirstFightTutor::Update() {
    // Cards count only time the player is in the fight, not a pause.
    const float dt = Time::DeltaTime();
    const kit::MissionPlayer* player = kit::MissionPlayer::instance.TryGet();
    const kit::PlayerBody* body = player ? player->body.TryGet() : nullptr;
    switch (step_) {
        case Step::WaitingForTap:
            // The overlay comes at the end of the first frame and goes with the tap.
            if (tapStart && tapStart->activeSelf()) sawOverlay_ = true;
            // A hidden overlay means a tap only once it has been seen; before that it has not come
            // up yet. With no overlay in the scene, running time is enough.
            if ((sawOverlay_ || !tapStart) && Time::TimeScale() > 0.0f &&
                !(tapStart && tapStart->activeSelf())) {
                step_ = Step::ShowingKeys;
                shownFor_ = 0.0f;
                Show(keysCard, true);
            }
            break;
        case Step::ShowingKeys:
            if ((shownFor_ += dt) >= kKeysSeconds) {
                Show(keysCard, false);
                step_ = Step::WaitingForHit;
            }
            break;
        case Step::WaitingForHit:
        case Step::ShowingHint:
        case Step::Done:
            break;
    }
    // The first hit may come while the keys are still shown: the hint takes their place.
    if ((step_ == Step::ShowingKeys || step_ == Step::WaitingForHit) && body &&
        body->lastDamageTime >= 0.0f && !body->IsDead()) {
        Show(keysCard, false);
        Show(hitHint, true);
        step_ = Step::ShowingHint;
        // The branch below is an else, so the hint's time starts counting on the next frame.
        shownFor_ = 0.0f;
    } else if (step_ == Step::ShowingHint &&
               ((shownFor_ += dt) >= kHintSeconds || (body && body->IsDead()))) {
        // Reached after the hint's full time, or earlier if the player dies while it is shown.
        Show(hitHint, false);
        step_ = Step::Done;
    }
}

}  // namespace ws::game
