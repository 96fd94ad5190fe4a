/*
 * Once a frame, picks the nearest animal charging a living player, writes its species and side on
 * the banner, and hides the banner when there is none. The side comes from the ground-plane angle
 * between the view's forward direction and the line from player to animal. The animals are cached
 * as raw pointers, so RefreshAnimals has to run before the list is walked. Sound is decided by a
 * second walk over that list, apart from which animal is named.
 */
#include "game/presentation/PredatorWarning.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "kit/DamageReceiver.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"

namespace ws::game {

namespace {
// Within this many degrees of the view the animal is ahead; beyond the back one, behind.
constexpr float kAheadDegrees = 35.0f;
constexpr float kBehindDegrees = 135.0f;

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for a negative value, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string SpeciesOf(const kit::NpcAi& animal) {
    const auto* receiver = animal.GetComponent<kit::DamageReceiver>();
    return receiver && !receiver->npcType.empty() ? receiver->npcType : animal.gameObject().name;
}
}  // namespace

// Both limits belong to the inner zone: 35 still reads AHEAD and 135 still reads RIGHT, while -90
// gives LEFT and 170 or -170 gives BEHIND.
std::string PredatorWarning::WarningText(const std::string& species, float bearingDegrees) {
    const std::string charging = Upper(species) + " CHARGING";
    const float side = std::abs(bearingDegrees);
    if (side <= kAheadDegrees) return charging + "  -  AHEAD";
    if (side > kBehindDegrees) return "vv  " + charging + "  -  BEHIND  vv";
    return bearingDegrees < 0.0f ? "<<  " + charging + "  -  LEFT" : charging + "  -  RIGHT  >>";
}

const Camera* PredatorWarning::View() const {
    if (const Camera* own = view.TryGet()) return own;
    const kit::PlayerController* controller = kit::PlayerController::instance.TryGet();
    return controller ? controller->playerCamera.TryGet() : nullptr;
}

void PredatorWarning::RefreshAnimals() {
    const Runtime& runtime = gameObject().GetRuntime();
    if (epoch_ == runtime.StructureEpoch() && loads_ == runtime.SceneLoadCount()) return;
    epoch_ = runtime.StructureEpoch();
    loads_ = runtime.SceneLoadCount();
    animals_ = runtime.FindComponents<kit::NpcAi>(true);
}

kit::NpcAi* PredatorWarning::NearestCharging(const Vec3& player) const {
    kit::NpcAi* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (kit::NpcAi* animal : animals_) {
        if (!animal->IsActiveAndEnabled() || !animal->IsChargingPlayer()) continue;
        const Vec3 offset = animal->transform().Position() - player;
        // Squared ground distance is enough to rank by, and height is left out: an offset of (3,
        // 10, 4) counts as 25. On a tie the animal earlier in the list stays.
        const float distance = offset.x * offset.x + offset.z * offset.z;
        if (distance < best) {
            best = distance;
            nearest = animal;
        }
    }
    return nearest;
}

void PredatorWarning::LateUpdate() {
    const kit::PlayerBody* body = kit::PlayerBody::instance.TryGet();
    if (!body || body->IsDead() || !body->gameObject().activeInHierarchy()) {
        Hide();
        return;
    }
    RefreshAnimals();
    const Vec3 player = body->transform().Position();
    const kit::NpcAi* animal = NearestCharging(player);
    if (!animal) {
        Hide();
        return;
    }
    Show(*animal, player);
    // Every new charge is heard, the nearest one's or not.
    float latest = soundedCharge_;
    for (const kit::NpcAi* other : animals_)
        if (other->IsActiveAndEnabled() && other->IsChargingPlayer())
            latest = std::max(latest, other->ChargeStartTime());
    if (latest > soundedCharge_) {
        // The mark moves to the latest start time, so charges begun at 12.0 and 12.5 since the
        // last sound share one clip. It moves even when no source or clip is set, so a charge
        // missed that way isn't sounded later.
        soundedCharge_ = latest;
        if (AudioSource* source = sound.TryGet(); source && !warningClip.empty())
            source->PlayOneShot(warningClip);
    }
}

void PredatorWarning::Show(const kit::NpcAi& animal, const Vec3& player) {
    float bearing = 0.0f;
    if (const Camera* eye = View()) {
        const Vec3 forward = eye->transform().Forward();
        const Vec3 right = eye->transform().Right();
        const Vec3 toAnimal = animal.transform().Position() - player;
        const float ahead = toAnimal.x * forward.x + toAnimal.z * forward.z;
        const float across = toAnimal.x * right.x + toAnimal.z * right.z;
        // With across first, an animal 5 units to the right and 0 ahead gives +90, one to the left
        // -90. Without a camera the bearing stays 0 and the text says AHEAD.
        bearing = glm::degrees(std::atan2(across, ahead));
    }
    if (Text* line = text.TryGet()) line->text = WarningText(SpeciesOf(animal), bearing);
    if (GameObject* shown = banner.TryGet(); shown && !shown->activeSelf()) shown->SetActive(true);
}

void PredatorWarning::Hide() {
    if (GameObject* shown = banner.TryGet(); shown && shown->activeSelf()) shown->SetActive(false);
}

}  // namespace ws::game
