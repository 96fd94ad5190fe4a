#pragma once
// A bot that plays as a player would while autoplay is on: it picks the nearest
// living target it can see, turns the view towards it through the look angles,
// scopes in, waits until the crosshair is on it and fires through the weapon,
// reloading when empty. It never touches damage or the animals themselves.
//
// With viewOnly on (a mission's player) it sees only what the aiming camera shows:
// a part counts only inside the camera's view, as wide as its field of view and the
// screen's shape, and no farther than the fog lets through. It scopes in once the
// target is well inside the scope's narrower view; with nothing in sight it looks
// where the last target went, then towards the last shot that hit the player, then
// turns round slowly to search, all at no more than its turning speed.
//
// A ray costs a pass over every collider, so the search orders the targets by
// plain distance first and casts only until no farther one could still win; its
// lists live in the bot, so a frame of aiming allocates nothing. Nothing moves
// while the bot looks, so all its rays of one frame share one physics pass.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Collider;
class GameObject;
}  // namespace ws

namespace ws::kit {

class BodyPartReceiver;
class DamageReceiver;
class MouseLook;
class PlayerController;
class Weapon;

class AutoplayBot : public Component {
  public:
    void Update() override;

    // The nearest living target whose body the camera can see; null when none.
    DamageReceiver* PickTarget(Vec3& aimPoint) const;
    // Whether a world point lies inside the aiming camera's view (always, without viewOnly).
    bool InView(const Vec3& point) const;
    // Where the last target was last seen, and the seconds since; negative before any
    // and once that target is dead.
    const Vec3& LastSeenAt() const { return aimPoint_; }
    float SecondsSinceSeen() const { return sinceSeen_; }

    Handle<Weapon> weapon;
    Handle<MouseLook> look;
    Handle<PlayerController> controller;
    float turnDegreesPerSecond = 240.0f;
    float maxRange = 400.0f;
    // Seconds the crosshair must rest on the target before the shot.
    float settleSeconds = 0.1f;
    // Seconds between two target searches.
    float retargetSeconds = 0.25f;
    bool viewOnly = false;
    // How fast it turns round while it searches, and how long it keeps looking where a
    // lost target went or where the last hit came from.
    float searchDegreesPerSecond = 150.0f;
    float rememberSeconds = 3.0f;

    Handle<DamageReceiver> target;
    int shotsFired = 0;
    // Sight rays cast so far (the weapon's own crosshair ray is not among them).
    long long SightRays() const { return sightRays_; }

  private:
    // A hit zone as the tree holds it; its tag, activity and multiplier are read
    // at each use, as the game may change those without changing the tree.
    struct Zone {
        const GameObject* object;
        const Collider* collider;
        const BodyPartReceiver* part;
    };
    struct Entry {
        DamageReceiver* receiver;
        std::uint32_t firstZone, zoneCount;
    };
    struct Part {
        const Collider* collider;
        float multiplier;
        float radius;
        float distance;  // from the eye to the part's centre
        Vec3 centre;
    };
    struct Candidate {
        std::uint32_t entry;
        float bound;  // no aim point of this receiver scores lower
    };
    // Every receiver and its zones, looked up again only when the tree changed.
    void RefreshEntries() const;
    const Entry* EntryOf(const DamageReceiver& receiver) const;
    // The receiver's usable parts within range, in the order the aim tries them.
    bool ZonesCurrent(const Entry& entry) const;
    // One physics pass for all of them: nothing moves while the bot looks, so parts
    // that share a parent chain check it once.
    void GatherParts(const Zone* zones, std::uint32_t count, const Vec3& from, std::uint64_t pass) const;
    // The first of the gathered parts a ray from the eye reaches before anything else.
    bool FirstVisible(const DamageReceiver& receiver, const Vec3& from, Vec3& point,
                      std::uint64_t pass) const;
    bool AimPointOf(const DamageReceiver& receiver, const Vec3& from, Vec3& point) const;
    // The camera's pose and view for InView, and the reach through the fog, taken once per look.
    void TakeView() const;
    void TurnTowards(MouseLook& view, const Vec2& wanted, float degreesPerSecond) const;
    void Search(MouseLook& view);

    mutable std::vector<Entry> entries_;
    mutable std::vector<Zone> zones_;
    mutable std::uint64_t entriesEpoch_ = ~std::uint64_t{0};
    mutable std::uint64_t entriesLoads_ = ~std::uint64_t{0};
    mutable std::vector<Zone> looseZones_;
    mutable std::vector<Part> parts_;
    mutable std::vector<Candidate> candidates_;
    mutable long long sightRays_ = 0;
    // How far it looks this frame: its range, or less where the fog hides.
    mutable float reach_ = 400.0f;
    Vec3 aimPoint_{0.0f};
    float settled_ = 0.0f;
    float retarget_ = 0.0f;
    float sinceSeen_ = -1.0f;
    mutable bool viewKnown_ = false;
    mutable Vec3 viewFrom_{0.0f};
    mutable Quat viewToLocal_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable float tanHalfHeight_ = 1.0f;
    mutable float tanHalfWidth_ = 1.0f;
    mutable float near_ = 0.0f;
};

}  // namespace ws::kit
