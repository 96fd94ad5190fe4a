#include "kit/MissionPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "kit/Autoplay.h"
#include "kit/AutoplayBot.h"
#include "kit/CombatButtons.h"
#include "kit/DamageReceiver.h"
#include "kit/Grenade.h"
#include "kit/KitRules.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::kit {

namespace {
// Weapon numbers 6 and up are the sniper rifles; their model is the long one.
constexpr int kFirstSniper = 6;
// Where the held gun sits in the weapon view, and where it hangs at the hip.
constexpr Vec3 kShoulderedGun{0.0f, -0.13f, 0.38f};
constexpr Vec3 kHipGun{0.22f, -0.22f, 0.45f};
// Seconds autoplay waits after a health pack before it may use another.
constexpr float kAutoplayHealPause = 2.5f;
// Seconds autoplay stays down, then up, while it sees no target.
constexpr float kAutoplayLookSeconds = 1.0f;
// Seconds autoplay waits after pressing the grenade button before it may press it again.
constexpr float kAutoplayGrenadePause = 4.0f;
// Autoplay throws no nearer than this (metres), clear of its own blast, and up to
// this far past where the throw lands, as the grenade rolls on and the blast reaches.
constexpr float kAutoplayGrenadeNearest = 7.5f;
constexpr float kAutoplayGrenadeBeyond = 3.0f;
// Degrees the view may be off the mark for a throw, and the seconds a target gone
// behind cover stays worth a grenade.
constexpr float kAutoplayGrenadeAim = 8.0f;
constexpr float kAutoplayGrenadeAfterCover = 1.5f;
}  // namespace

Handle<MissionPlayer> MissionPlayer::instance;

MissionPlayer::MissionPlayer() {
    // The lambdas are wrapped as void functions, so the results of Shoot, SwitchWeapon and
    // ThrowGrenade are dropped when they are called by name.
    GetOperations().Add("Shoot", std::function<void()>([this] { Shoot(); }));
    GetOperations().Add("Reload", std::function<void()>([this] { Reload(); }));
    GetOperations().Add("ToggleCrouch", std::function<void()>([this] { ToggleCrouch(); }));
    GetOperations().Add("SwitchWeapon", std::function<void()>([this] { SwitchWeapon(); }));
    GetOperations().Add("ToggleScope", std::function<void()>([this] { ToggleScope(); }));
    GetOperations().Add("ToggleGunView", std::function<void()>([this] { ToggleGunView(); }));
    GetOperations().Add("ThrowGrenade", std::function<void()>([this] { ThrowGrenade(); }));
    GetOperations().Add("UseHealthPack", std::function<void()>([this] { UseHealthPack(); }));
}

void MissionPlayer::Awake() {
    instance = Handle<MissionPlayer>(this);
}

void MissionPlayer::Start() {
    if (!body) body = Handle<PlayerBody>(GetComponent<PlayerBody>());
    if (!controller) controller = Handle<PlayerController>(GetComponent<PlayerController>());
    if (!weapon) weapon = Handle<Weapon>(gameObject().GetComponentInChildren<Weapon>());
    if (!capsule) capsule = Handle<CapsuleCollider>(GetComponent<CapsuleCollider>());
    // The mission places the rig after building it: it walks at the height it was put at.
    if (PlayerController* feet = controller.TryGet()) feet->groundHeight = transform().Position().y;

    const KitRules& rules = Rules(gameObject().GetRuntime());
    const CarriedWeapons carried = rules.Carried();
    numbers_ = {carried.primary, carried.secondary};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        carried_[slot] = numbers_[slot] != 0;
        stats_[slot] = carried_[slot] ? rules.CarriedStats(numbers_[slot]) : rules.DefaultWeapon();
        burst_[slot] = carried_[slot] && rules.BurstFire(numbers_[slot]);
        bullets_[slot] = -1;
    }
    // Nothing equipped: the player still holds the plain weapon, in the first slot.
    if (!carried_[0] && !carried_[1]) carried_[0] = true;
    slot_ = carried_[0] ? 0 : 1;
    Arm(slot_);
    SetCrouched(false);
    // The bot reacts as a player does.
    if (auto* bot = GetComponent<AutoplayBot>()) {
        bot->settleSeconds = std::max(bot->settleSeconds, autoplayReactionSeconds);
        bot->viewOnly = true;
    }
    started_ = true;
    ReportHealth();
}

void MissionPlayer::Arm(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    slot_ = slot;
    const WeaponStats& stats = stats_[index];
    if (Weapon* gun = weapon.TryGet()) {
        gun->SetStats(stats);
        // Each gun keeps its own magazine while it is slung.
        gun->bulletsLeft =
            bullets_[index] < 0 ? stats.magazineSize : std::min(bullets_[index], stats.magazineSize);
        if (gun->bulletsLeft <= 0) gun->Reload();
    }
    if (PlayerController* feet = controller.TryGet()) {
        feet->UseScope(stats);
    }
    if (MeshRenderer* model = gunModel.TryGet())
        model->mesh = numbers_[index] >= kFirstSniper ? "sniperRifle" : "rifle";
}

bool MissionPlayer::SwitchWeapon() {
    const int other = 1 - slot_;
    if (!carried_[static_cast<std::size_t>(other)]) return false;
    if (const Weapon* gun = weapon.TryGet()) {
        // A reload under way would fill whichever gun is in hand when it ends: finish it first.
        if (gun->IsReloading()) return false;
        // With 7 bullets left in the primary, bullets_[0] becomes 7, and Arm hands back min(7,
        // magazine size) when the primary returns.
        bullets_[static_cast<std::size_t>(slot_)] = gun->bulletsLeft;
    }
    Arm(other);
    return true;
}

bool MissionPlayer::Shoot() {
    if (PlayerBody* self = body.TryGet(); self && self->IsDead()) return false;
    Weapon* gun = weapon.TryGet();
    return gun && gun->Fire();
}

void MissionPlayer::Reload() {
    if (Weapon* gun = weapon.TryGet()) gun->Reload();
}

void MissionPlayer::SetCrouched(bool crouched) {
    crouched_ = crouched;
    if (PlayerController* feet = controller.TryGet()) feet->crouched = crouched;
    if (GameObject* pivot = eye.TryGet()) {
        Vec3 at = pivot->transform.localPosition;
        at.y = crouched ? crouchedEyeHeight : standingEyeHeight;
        pivot->transform.localPosition = at;
    }
    if (CapsuleCollider* shape = capsule.TryGet()) {
        shape->height = crouched ? crouchedHeight : standingHeight;
        shape->center = Vec3(0.0f, shape->height * 0.5f, 0.0f);
    }
}

void MissionPlayer::ToggleScope() {
    PlayerController* feet = controller.TryGet();
    if (!feet) return;
    feet->ToggleScope();
    // Out of the scope, back to the weapon view's own zoom when it is on.
    if (!feet->IsScoped() && gunView_)
        if (Camera* view = camera.TryGet()) view->fieldOfView = gunViewFieldOfView;
}

void MissionPlayer::ToggleGunView() {
    gunView_ = !gunView_;
    if (PlayerController* feet = controller.TryGet()) {
        // The scope is dropped before the field of view is written, so the weapon view's zoom is
        // the value that stays.
        if (feet->IsScoped()) feet->SetScoped(false);
        if (Camera* view = camera.TryGet())
            view->fieldOfView = gunView_ ? gunViewFieldOfView : feet->normalFieldOfView;
    }
    if (const Weapon* gun = weapon.TryGet())
        gun->gameObject().transform.localPosition = gunView_ ? kShoulderedGun : kHipGun;
}

// Throws along the camera's heading but at a fixed pitch, so looking up or down does not change
// the range. At speed 12 and 18 degrees the grenade leaves at about 11.4 forward and 3.7 up.
// Returns null for a dead player.
Grenade* MissionPlayer::ThrowGrenade() {
    if (PlayerBody* self = body.TryGet(); self && self->IsDead()) return nullptr;
    const Camera* view = camera.TryGet();
    const Transform& from = view ? view->transform() : transform();
    Vec3 forward = from.Forward();
    forward.y = 0.0f;
    // Looking straight up or down leaves no heading to normalise, so world forward stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0.0f, 0.0f, 1.0f);
    const float pitch = glm::radians(grenadeThrowPitchDegrees);
    const Vec3 direction = forward * std::cos(pitch) + Vec3(0.0f, std::sin(pitch), 0.0f);
    Grenade::Throw settings;
    settings.from = from.Position() + forward * 0.5f;
    settings.velocity = direction * grenadeThrowSpeed;
    settings.fuseSeconds = grenadeFuseSeconds;
    settings.radius = grenadeRadius;
    settings.damage = grenadeDamage;
    settings.byPlayer = true;
    Grenade& grenade = Grenade::Spawn(gameObject().GetRuntime(), settings, &gameObject());
    // The player's own height serves as the grenade's ground.
    grenade.groundHeight = transform().Position().y;
    ++grenadesThrown;
    return &grenade;
}

void MissionPlayer::UseHealthPack() {
    PlayerBody* self = body.TryGet();
    if (!self || self->IsDead()) return;
    // A negative pack amount counts as zero, so a pack can't hurt. With a maximum of 100, 80 hit
    // points and a pack of 50 give 100.
    self->hitPoints = std::min(self->maxHitPoints, self->hitPoints + std::max(0.0f, healthPackAmount));
    ++healthPacksUsed;
    ReportHealth();
}

// Runs every frame, so buttons that appear after Start are still picked up; the first one found is
// kept.
void MissionPlayer::FindButtons() {
    if (buttons) return;
    for (CombatButtons* found : gameObject().GetRuntime().FindComponents<CombatButtons>()) {
        buttons = Handle<CombatButtons>(found);
        return;
    }
}

// The operation is plain text, so the compiler won't catch a name that differs from the one the
// buttons answer to.
void MissionPlayer::Press(const char* operation, const std::function<void()>& fallback) {
    // The buttons keep the counts and cool-downs; pressing the key is pressing the button.
    if (CombatButtons* flags = buttons.TryGet()) {
        flags->gameObject().SendMessage(operation);
        return;
    }
    fallback();
}

void MissionPlayer::ReadKeys() {
    if (Input::GetActionDown(InputAction::Crouch)) ToggleCrouch();
    if (Input::GetActionDown(InputAction::SwitchWeapon)) SwitchWeapon();
    if (Input::GetActionDown(InputAction::GunView)) ToggleScope();
    if (Input::GetActionDown(InputAction::Grenade)) Press("OnGernade", [this] { ThrowGrenade(); });
    if (Input::GetActionDown(InputAction::Health)) Press("OnHealth", [this] { UseHealthPack(); });
    // The weapon fires its own shot on the press; a burst goes on while the button is held.
    if (IsBurst() && Input::GetButton("Fire1")) Shoot();
}

// Reload comes before the switch, so a reload that starts here makes SwitchWeapon refuse. The
// flags are lowered either way, and a refused switch is not tried again next frame. Fire comes
// last, so both the shot and the burst test use the gun now in hand.
void MissionPlayer::ActOnButtons(CombatButtons& flags) {
    if (flags.reload) Reload();
    if (flags.crouch) ToggleCrouch();
    if (flags.next) SwitchWeapon();
    if (flags.view) ToggleScope();
    if (flags.gunView) ToggleGunView();
    if (flags.gernade) ThrowGrenade();
    if (flags.healthInc) UseHealthPack();
    flags.reload = flags.crouch = flags.next = flags.view = flags.gunView = false;
    flags.gernade = flags.healthInc = false;
    if (flags.fire) {
        Shoot();
        if (!IsBurst()) flags.fire = false;
    }
}

void MissionPlayer::Update() {
    FindButtons();
    const PlayerBody* self = body.TryGet();
    if (self && self->IsDead()) {
        // A dead player acts on nothing; the presses are dropped, not saved for later.
        if (CombatButtons* flags = buttons.TryGet())
            flags->fire = flags->reload = flags->crouch = flags->next = flags->view = flags->gunView =
                flags->gernade = flags->healthInc = false;
        ReportHealth();
        return;
    }
    if (Time::TimeScale() > 0.0f) {
        // Keys go before the flags, so a flag that Press raises at once is handled in the same
        // frame.
        if (readKeys) ReadKeys();
        if (CombatButtons* flags = buttons.TryGet()) ActOnButtons(*flags);
        if (IsAutoplay()) Autoplay();
    }
    ReportHealth();
}

// Down behind the lower profile while nothing is in the sights or the gun is being
// filled; up to look round when nothing shows from down there; a target found keeps
// the posture it was found in.
void MissionPlayer::AutoplayPosture() {
    const AutoplayBot* bot = GetComponent<AutoplayBot>();
    const Weapon* gun = weapon.TryGet();
    if (!bot || !gun) return;
    if (bot->target) {
        autoplayIdle_ = 0.0f;
        return;
    }
    autoplayIdle_ += Time::DeltaTime();
    if (gun->IsReloading()) {
        if (!crouched_) SetCrouched(true);
        return;
    }
    const bool up = std::fmod(autoplayIdle_, 2.0f * kAutoplayLookSeconds) >= kAutoplayLookSeconds;
    if (up == crouched_) SetCrouched(!up);
}

float MissionPlayer::GrenadeReach() const {
    const float pitch = glm::radians(grenadeThrowPitchDegrees);
    const float across = grenadeThrowSpeed * std::cos(pitch), up = grenadeThrowSpeed * std::sin(pitch);
    const float height = crouched_ ? crouchedEyeHeight : standingEyeHeight;
    constexpr float kGravity = 9.81f;
    const float flight = (up + std::sqrt(up * up + 2.0f * kGravity * height)) / kGravity;
    return across * flight;
}

bool MissionPlayer::AutoplayGrenadeMark(Vec3& mark) const {
    const AutoplayBot* bot = GetComponent<AutoplayBot>();
    if (!bot) return false;
    if (const DamageReceiver* aim = bot->target.TryGet()) {
        mark = aim->transform().Position();
        // Company the player can see: another living one in the view, within the blast.
        for (const DamageReceiver* other : gameObject().GetRuntime().FindComponents<DamageReceiver>()) {
            if (other == aim || !other->IsAlive() || !other->IsActiveAndEnabled()) continue;
            const Vec3 at = other->transform().Position();
            if (glm::length(at - mark) < grenadeRadius * 0.6f && bot->InView(at + Vec3(0.0f, 1.0f, 0.0f)))
                return true;
        }
        return false;
    }
    const float since = bot->SecondsSinceSeen();
    mark = bot->LastSeenAt();
    return since >= 0.0f && since < kAutoplayGrenadeAfterCover;
}

void MissionPlayer::AutoplayGrenade() {
    autoplayGrenadeWait_ = std::max(0.0f, autoplayGrenadeWait_ - Time::DeltaTime());
    Vec3 mark;
    if (autoplayGrenadeWait_ > 0.0f || !AutoplayGrenadeMark(mark)) return;
    Vec3 toMark = mark - transform().Position();
    toMark.y = 0.0f;
    const float distance = glm::length(toMark);
    if (distance < kAutoplayGrenadeNearest || distance > GrenadeReach() + kAutoplayGrenadeBeyond) return;
    // The throw goes where the view faces.
    const Camera* view = camera.TryGet();
    Vec3 facing = view ? view->transform().Forward() : transform().Forward();
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-4f) return;
    const float off =
        glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(facing), toMark / distance), -1.0f, 1.0f)));
    if (off > kAutoplayGrenadeAim) return;
    autoplayGrenadeWait_ = kAutoplayGrenadePause;
    Press("OnGernade", [this] { ThrowGrenade(); });
}

void MissionPlayer::Autoplay() {
    AutoplayPosture();
    AutoplayGrenade();
    autoplayHealWait_ = std::max(0.0f, autoplayHealWait_ - Time::DeltaTime());
    const PlayerBody* self = body.TryGet();
    if (!self || autoplayHealWait_ > 0.0f) return;
    if (self->hitPoints < self->maxHitPoints * lowHealthShare) {
        autoplayHealWait_ = kAutoplayHealPause;
        Press("OnHealth", [this] { UseHealthPack(); });
    }
}

void MissionPlayer::ReportHealth() {
    const PlayerBody* self = body.TryGet();
    if (!self || !started_) return;
    // Both values are compared, so a raised maximum is reported even when the hit points stay the
    // same.
    if (self->hitPoints == reportedHealth_ && self->maxHitPoints == reportedMax_) return;
    reportedHealth_ = self->hitPoints;
    reportedMax_ = self->maxHitPoints;
    Rules(gameObject().GetRuntime()).PlayerHealthChanged(reportedHealth_, reportedMax_);
    if (Image* bar = healthBar.TryGet())
        bar->fillAmount = reportedMax_ > 0.0f ? std::clamp(reportedHealth_ / reportedMax_, 0.0f, 1.0f) : 0.0f;
}

}  // namespace ws::kit
