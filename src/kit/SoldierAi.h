#pragma once
// A poacher with a rifle. Until he notices the player he stands guard or patrols
// around his post; he notices by sight (within his sight range and field of view,
// with nothing in the way, for a moment that grows with the distance), by hearing
// the player's shots (after a reaction time), or at once by being hurt. Then
// he runs to the nearest free cover (objects tagged "Cover": crates, tents,
// vehicles), crouches behind it on the side away from the player, and from there
// rises again and again to aim and fire a short burst. His chance to hit falls with
// the distance and against a crouching or moving player. Only a few of the camp aim
// at once (one in the first chapter, a second from mission 11 on): the
// others wait in cover for their turn, so a careful player meets them one by one.
// How hard he plays grows with the rules' difficulty (the mission number, 1 to the rules' hardest):
// a surer aim, a quicker eye and a shorter aim. One who has the player in
// sight when he notices him fires a first burst before he runs. With no cover near he fights
// where he stands, dropping to a crouch between bursts. Cover too tall to shoot over
// (a tent, a truck) he leaves for its edge; when even there he cannot see the player,
// he moves up towards him.
//
// He takes damage through the kit's receivers and dies once (the receiver tells the
// rules); the corpse stays where it fell. His looks follow his state: the model's
// mesh shows him standing, crouching or aiming, and the Animator's "Walk", "Run",
// "Aim", "Crouch" and "Dead" drive the pose map. Every chance comes from the
// runtime's seeded random source, so a run with the same seed plays the same.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Animator;
class AudioSource;
class GameObject;
class MeshRenderer;
}  // namespace ws

namespace ws::kit {

class DamageReceiver;

enum class SoldierState { Guard, Patrol, TakeCover, InCover, Aim, Fire, Dead };

inline constexpr std::string_view kCoverTag = "Cover";

class SoldierAi : public Component {
  public:
    void Start() override;
    void Update() override;

    // Something gave the player away: the soldier fights from now on.
    void Alert();
    SoldierState State() const { return state_; }
    bool IsAlerted() const { return alerted_; }
    bool IsCrouched() const { return crouched_; }
    bool IsDead() const { return state_ == SoldierState::Dead; }
    // The cover he holds or runs to; empty when he fights in the open.
    GameObject* Cover() const { return cover_.TryGet(); }
    const Vec3& CoverSpot() const { return coverSpot_; }
    // The chance one shot of his hits the player from this distance.
    float HitChance(float distance, bool playerCrouched, bool playerMoving = false) const;
    // How far his difficulty is along the campaign: 0 at the first mission, 1 at the last.
    float Challenge() const;
    // Seconds the player must stay in his sight, at this distance, before he is noticed.
    float NoticeSeconds(float distance) const;
    // Soldiers of the scene who may aim at the player at the same time.
    int MaxShooters() const;

    bool patrol = false;
    float patrolRadius = 10.0f;
    float walkSpeed = 1.4f;
    float runSpeed = 4.5f;
    float turnDegreesPerSecond = 360.0f;
    float sightRange = 70.0f;
    // Whole angle of his field of view, degrees.
    float sightFieldDegrees = 140.0f;
    float hearingRange = 90.0f;
    float coverSearchRadius = 30.0f;
    // The share of that radius he searches at the first mission; all of it at the last.
    float coverReachFirst = 0.25f;
    float eyeHeight = 1.6f;
    float crouchedEyeHeight = 0.95f;
    // How far the head and body parts drop while he crouches.
    float crouchDrop = 0.7f;

    float shotDamage = 4.0f;
    float shotRange = 150.0f;
    // Hit chance at point-blank range, falling to nothing at the shot range; the last
    // mission adds the growth to it.
    float hitChanceNear = 0.3f;
    float hitChanceGrowth = 0.1f;
    float crouchedTargetFactor = 0.5f;
    float movingTargetFactor = 0.6f;
    // The player is seen after this long in sight at the sight range, half of it close
    // up; the last mission takes `noticeShrink` of it off.
    float noticeSeconds = 2.4f;
    float noticeShrink = 0.5f;
    // Seconds from hearing a shot to acting on it, at the first mission and the last.
    float hearingReactionFirst = 0.9f;
    float hearingReactionLast = 0.4f;
    // The second chapter of ten missions lets one more of them aim at once.
    int shootersFirst = 1;
    int shootersMost = 2;
    // After one of them ends a burst the next waits this long before he rises (at the
    // first mission and the last): the pause in which a careful player looks up and
    // shoots back.
    float turnGapFirst = 2.4f;
    float turnGapLast = 1.2f;
    int burstShots = 3;
    float shotInterval = 0.2f;
    // Seconds he aims before the first shot, at the first mission and the last: the
    // player sees him rise and has that long to duck or shoot first.
    float aimSecondsFirst = 1.0f;
    float aimSecondsLast = 0.5f;
    float hideSecondsMin = 1.0f;
    float hideSecondsMax = 2.4f;
    float groundHeight = 0.0f;

    Handle<DamageReceiver> receiver;
    Handle<Animator> animator;
    Handle<MeshRenderer> model;
    Handle<AudioSource> voice;
    // The rifle on his back, shown while he stands unarmed-looking (the aiming and
    // crouching looks hold it in their hands; a corpse drops it).
    Handle<GameObject> slungRifle;
    // Shown for a moment at each shot.
    Handle<GameObject> muzzleFlash;
    float muzzleFlashSeconds = 0.1f;
    std::string standMesh = "soldier";
    std::string crouchMesh = "soldierCrouch";
    std::string aimMesh = "soldierAim";
    std::string fireClip = "poacher_rifle_shot";

    int shotsFired = 0;
    int hitsDealt = 0;
    Vec3 home{0.0f};

  private:
    void Notice(float dt);
    void TrackPlayer(float dt);
    bool InSight(const Vec3& eye, float distance) const;
    void Think(float dt);
    bool FindCover();
    // The spot at the side of his cover from which he can look past it.
    Vec3 EdgeSpot() const;
    // A spot nearer the player, not on a comrade's.
    Vec3 AdvanceSpot(const Vec3& eye) const;
    bool PlayerEye(Vec3& out, bool& crouched) const;
    bool CanSee(const Vec3& target, float height) const;
    void FireShot();
    bool MoveTowards(const Vec3& point, float speed, float dt);
    void FaceTowards(const Vec3& point, float dt);
    void SetCrouched(bool crouched);
    void ShowPose();
    void BeginHiding();
    void PickPatrolPoint();
    int PlayerShotsFired() const;
    float AimSeconds() const;
    float TurnGap() const;
    // Another may aim only while fewer than the most allowed do.
    bool MayAim() const;
    void BeginAim();

    SoldierState state_ = SoldierState::Guard;
    bool alerted_ = false;
    bool crouched_ = false;
    bool moving_ = false;
    float timer_ = 0.0f;
    float flashTimer_ = 0.0f;
    float noticeTimer_ = 0.0f;
    int shotsLeft_ = 0;
    int hitsSeen_ = 0;
    int heardShots_ = -1;
    float inSight_ = 0.0f;
    // Scaled time his last burst ended; far in the past before the first.
    double burstEnded_ = -1.0e9;
    float hearingDelay_ = -1.0f;
    Vec3 lastPlayerAt_{0.0f};
    bool playerMoving_ = false;
    int blockedAims_ = 0;
    bool atEdge_ = false;
    bool coverAfterBurst_ = false;
    Handle<GameObject> cover_;
    Vec3 coverSpot_{0.0f};
    Vec3 patrolPoint_{0.0f};
};

}  // namespace ws::kit
