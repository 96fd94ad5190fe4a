#include "game/missions/FirstFightTutor.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"

namespace ws::game {

namespace {
void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.TryGet(); live && live->activeSelf() != shown) live->SetActive(shown);
}
}  // namespace

void FirstFightTutor::Start() {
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
        shownFor_ = 0.0f;
    } else if (step_ == Step::ShowingHint &&
               ((shownFor_ += dt) >= kHintSeconds || (body && body->IsDead()))) {
        Show(hitHint, false);
        step_ = Step::Done;
    }
}

}  // namespace ws::game
