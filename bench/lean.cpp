// Lean limits for the headless figures: the work of one frame of a hunting level
// and of the runtime's Update dispatch, written as plain C++ with no engine, so
// the game's figures can be read as a ratio to what the same work costs when
// nothing but that work is done. The level's numbers (how many animals of which
// species, their body shapes, the herd's layout and motion) come from the game's
// own tables, so the lean frame follows the level when the level changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "game/content/HuntingCatalogue.h"
#include "scenes/HuntingLevels.h"
#include "scenes/animals/AnimalTemplates.h"

namespace {

namespace animals = ws::scenes::animals;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixedStep = 0.02f;

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(V3 a) {
    return std::sqrt(Dot(a, a));
}
V3 Normalized(V3 a) {
    const float l = Length(a);
    return l > 0.0f ? a * (1.0f / l) : a;
}

// These mirror the hunting scene's constants: where a herd waits, how its rows
// are spaced and how long it takes to run in; the player's eye and body.
constexpr V3 kHerdStart{0.0f, 0.0f, 60.0f};
constexpr float kHerdColumnSpacing = 3.2f;
constexpr float kHerdRowSpacing = 4.5f;
constexpr float kHerdArrivalSeconds = 8.0f;
constexpr float kHerdSwaySpeed = 1.1f;
constexpr float kEyeHeight = 1.7f;
constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerHeight = 1.8f;
// The bot's habits: how often it looks for a new target, how fast it turns, how far it sees.
constexpr float kRetargetSeconds = 0.25f;
constexpr float kTurnRadiansPerSecond = 240.0f * 3.14159265f / 180.0f;
constexpr float kSightRange = 400.0f;
constexpr float kFireInterval = 0.5f;
// As the game's bot: it sees only what its camera shows (60 degrees high, 16:9), and
// lets the crosshair rest on the target this long, this close, before it fires.
constexpr float kViewTanHalfHeight = 0.57735027f;
constexpr float kViewAspect = 16.0f / 9.0f;
constexpr float kViewNear = 0.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kAimToleranceRadians = 0.4f * 3.14159265f / 180.0f;

// One animal's body in its own frame, as the templates build it: a sphere head,
// a capsule body along its length, a box for the legs.
struct BodyShape {
    V3 head;
    float headRadius;
    float bodyY, bodyRadius, bodyHalfLength;
    V3 legsCenter, legsHalf;
    float boundsRadius;
};

BodyShape ShapeOf(const animals::SpeciesInfo& info) {
    BodyShape s;
    s.head = {info.head.x, info.head.y, info.head.z};
    s.headRadius = info.headRadius;
    s.bodyY = info.legLength + info.thickness * 0.42f;
    s.bodyRadius = std::max(info.thickness, info.width) * 0.5f;
    s.bodyHalfLength = std::max(0.0f, info.length * 0.5f - s.bodyRadius);
    const float legHeight = std::max(0.1f, s.bodyY - info.thickness * 0.5f);
    s.legsCenter = {0.0f, legHeight * 0.5f, 0.0f};
    s.legsHalf = {info.width * 0.5f, legHeight * 0.5f, info.length * 0.4f};
    s.boundsRadius = std::max({Length(s.head) + s.headRadius, info.length * 0.5f + s.bodyY + s.bodyRadius,
                               Length(s.legsHalf) + Length(s.legsCenter)});
    return s;
}

// The colliders in world space, one array per kind, indexed by animal.
struct Sphere {
    V3 c;
    float r;
};
struct Capsule {
    V3 a, b;
    float r;
};
struct Box {
    V3 c, half;
    float cosYaw, sinYaw;  // the box turns about the vertical only
};

struct Field {
    std::vector<BodyShape> shapes;
    std::vector<V3> slot;  // the herd slot, or the spawn point of a wave animal
    std::vector<V3> position;
    std::vector<float> yaw;
    std::vector<float> gait;
    std::vector<V3> wanderTarget;
    std::vector<float> walkSpeed;
    std::vector<float> awareness;
    std::vector<float> reach;
    std::vector<std::uint8_t> startled;
    std::vector<std::uint8_t> predator;
    std::vector<std::uint8_t> dead;  // a corpse lies still, is no target, and still stops rays
    std::vector<Sphere> heads;
    std::vector<Capsule> bodies;
    std::vector<Box> legs;
    std::vector<Sphere> bounds;
    bool herd = false;
    float sway = 0.0f;
    std::uint32_t dice = 12345u;

    std::size_t Count() const { return position.size(); }
    float Unit() {
        dice = dice * 1664525u + 1013904223u;
        return static_cast<float>((dice >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
};

// The level's field at its busiest: on a herd level the herd that runs in (the
// extra herd only comes once all but a few of it are down, so never more are
// alive at once); on a wave level its biggest wave. When the bot plays, the herd
// it has shot lies on the field as the extra herd runs in, so the rays cross the
// corpses too: as many animals lie dead behind the herd as the extra herd brings.
Field BuildField(const ws::scenes::HuntingLevelPlan& plan, bool withCorpses) {
    Field field;
    auto add = [&](animals::Species species, V3 slot, float yaw) {
        const animals::SpeciesInfo& info = animals::Info(species);
        field.shapes.push_back(ShapeOf(info));
        field.slot.push_back(slot);
        field.position.push_back(slot);
        field.yaw.push_back(yaw);
        field.gait.push_back(0.0f);
        field.wanderTarget.push_back(slot);
        field.walkSpeed.push_back(info.walkSpeed * plan.speed);
        field.awareness.push_back(info.awareness * (1.0f + 0.01f * static_cast<float>(plan.number - 1)));
        field.reach.push_back(info.attackReach);
        field.startled.push_back(0);
        field.predator.push_back(info.temper == ws::kit::NpcTemper::Predator);
        field.dead.push_back(0);
    };
    if (plan.herd) {
        field.herd = true;
        field.sway = plan.herdPlan.sway;
        const int runners = plan.herdPlan.runners;
        const int columns = std::clamp(runners / 3, 5, 9);
        for (int i = 0; i < runners; ++i) {
            const int column = i % columns, row = i / columns;
            const float stagger = static_cast<float>(row % 2) * 0.25f;
            const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f + stagger) *
                            kHerdColumnSpacing;
            add(plan.herdPlan.species,
                {x, 0.0f, plan.herdPlan.distance + static_cast<float>(row) * kHerdRowSpacing}, 3.14159265f);
        }
        const int corpses = withCorpses ? plan.herdPlan.extraRunners : 0;
        for (int i = runners; i < runners + corpses; ++i) {
            const int column = i % columns, row = i / columns;
            const float x =
                (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kHerdColumnSpacing;
            add(plan.herdPlan.species,
                {x, 0.0f, plan.herdPlan.distance + static_cast<float>(row) * kHerdRowSpacing}, 3.14159265f);
            field.dead.back() = 1;
        }
    } else {
        const ws::scenes::WavePlan* biggest = &plan.waves.front();
        for (const auto& wave : plan.waves)
            if (wave.spawns.size() > biggest->spawns.size()) biggest = &wave;
        for (const auto& spawn : biggest->spawns)
            add(spawn.species, {spawn.position.x, 0.0f, spawn.position.z}, spawn.yaw * 3.14159265f / 180.0f);
    }
    const std::size_t n = field.Count();
    field.heads.resize(n);
    field.bodies.resize(n);
    field.legs.resize(n);
    field.bounds.resize(n);
    return field;
}

// Steering: a herd runs on the spot while the herd as a whole runs in and sways;
// a wave animal walks to a point near where it stood, then picks another.
void MoveAnimals(Field& field, float time, float fixedTime, float dt) {
    const std::size_t n = field.Count();
    if (field.herd) {
        const float t = std::min(time / kHerdArrivalSeconds, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const V3 herd =
            kHerdStart * (1.0f - eased) + V3{field.sway * std::sin(fixedTime * kHerdSwaySpeed), 0, 0};
        for (std::size_t i = 0; i < n; ++i) {
            if (field.dead[i]) continue;
            field.position[i] = field.slot[i] + herd;
            field.gait[i] = std::fmod(field.gait[i] + dt * 9.0f, 6.2831853f);
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        V3 to = field.wanderTarget[i] - field.position[i];
        to.y = 0.0f;
        const float distance = Length(to);
        const float step = field.walkSpeed[i] * dt;
        if (distance <= 0.5f + step) {
            field.wanderTarget[i] =
                field.slot[i] + V3{field.Unit() * 16.0f - 8.0f, 0, field.Unit() * 16.0f - 8.0f};
            continue;
        }
        field.position[i] = field.position[i] + to * (step / distance);
        field.yaw[i] = std::atan2(to.x, to.z);
        field.gait[i] = std::fmod(field.gait[i] + dt * 6.0f, 6.2831853f);
    }
}

// A corpse is placed once, as it no longer moves.
void PlaceColliders(Field& field, bool corpsesToo) {
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        if (field.dead[i] && !corpsesToo) continue;
        const BodyShape& s = field.shapes[i];
        const float c = std::cos(field.yaw[i]), sn = std::sin(field.yaw[i]);
        auto toWorld = [&](V3 local) {
            return field.position[i] + V3{local.x * c + local.z * sn, local.y, -local.x * sn + local.z * c};
        };
        field.heads[i] = {toWorld(s.head), s.headRadius};
        field.bodies[i] = {toWorld({0, s.bodyY, -s.bodyHalfLength}), toWorld({0, s.bodyY, s.bodyHalfLength}),
                           s.bodyRadius};
        field.legs[i] = {toWorld(s.legsCenter), s.legsHalf, c, sn};
        field.bounds[i] = {field.position[i] + V3{0, s.bodyY, 0}, s.boundsRadius};
    }
}

// --- queries ------------------------------------------------------------------

bool RaySphere(V3 o, V3 d, const Sphere& s, float& t) {
    const V3 m = o - s.c;
    const float b = Dot(m, d), c = Dot(m, m) - s.r * s.r;
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayCapsule(V3 o, V3 d, const Capsule& cap, float& t) {
    // The infinite cylinder first, then the end spheres.
    const V3 axis = cap.b - cap.a;
    const float axisLength2 = Dot(axis, axis);
    const V3 m = o - cap.a;
    const float md = Dot(m, axis), nd = Dot(d, axis);
    const float a = axisLength2 - nd * nd;
    const float k = Dot(m, m) - cap.r * cap.r;
    const float c = axisLength2 * k - md * md;
    float best = 1e30f;
    bool hit = false;
    if (std::abs(a) > 1e-8f) {
        const float b = axisLength2 * Dot(m, d) - nd * md;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float along = md + tc * nd;
            if (tc >= 0.0f && along >= 0.0f && along <= axisLength2) best = tc, hit = true;
        }
    }
    float ts = 0.0f;
    if (RaySphere(o, d, {cap.a, cap.r}, ts) && ts < best) best = ts, hit = true;
    if (RaySphere(o, d, {cap.b, cap.r}, ts) && ts < best) best = ts, hit = true;
    t = best;
    return hit;
}

bool RayBox(V3 o, V3 d, const Box& box, float& t) {
    // Into the box's frame (a turn about the vertical), then the slabs.
    const V3 rel = o - box.c;
    const V3 lo{rel.x * box.cosYaw - rel.z * box.sinYaw, rel.y, rel.x * box.sinYaw + rel.z * box.cosYaw};
    const V3 ld{d.x * box.cosYaw - d.z * box.sinYaw, d.y, d.x * box.sinYaw + d.z * box.cosYaw};
    float near = 0.0f, far = 1e30f;
    const float origin[3] = {lo.x, lo.y, lo.z}, dir[3] = {ld.x, ld.y, ld.z},
                half[3] = {box.half.x, box.half.y, box.half.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(dir[axis]) < 1e-8f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        const float inv = 1.0f / dir[axis];
        float t0 = (-half[axis] - origin[axis]) * inv, t1 = (half[axis] - origin[axis]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    t = near;
    return true;
}

struct Hit {
    int animal = -1;
    float distance = 0.0f;
};

// The nearest collider along the ray; an animal's bounding sphere first, so
// most of the field costs one test.
Hit Raycast(const Field& field, V3 o, V3 d, float maxDistance) {
    Hit hit;
    float best = maxDistance;
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        float t = 0.0f;
        if (!RaySphere(o, d, field.bounds[i], t) || t > best) continue;
        const auto animal = static_cast<int>(i);
        if (RaySphere(o, d, field.heads[i], t) && t < best) best = t, hit = {animal, t};
        if (RayCapsule(o, d, field.bodies[i], t) && t < best) best = t, hit = {animal, t};
        if (RayBox(o, d, field.legs[i], t) && t < best) best = t, hit = {animal, t};
    }
    return hit;
}

V3 ClosestOnSegment(V3 a, V3 b, V3 p) {
    const V3 ab = b - a;
    const float l2 = Dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

float SegmentDistance(V3 p1, V3 q1, V3 p2, V3 q2) {
    // Two passes of closest points are exact enough for a contact test.
    const V3 on2 = ClosestOnSegment(p2, q2, ClosestOnSegment(p1, q1, p2 * 0.5f + q2 * 0.5f));
    const V3 on1 = ClosestOnSegment(p1, q1, on2);
    return Length(on1 - ClosestOnSegment(p2, q2, on1));
}

// The level's trigger contacts: every animal collider against the player's capsule.
int PlayerContacts(const Field& field, const Capsule& player) {
    int touching = 0;
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        const Sphere& h = field.heads[i];
        touching += Length(h.c - ClosestOnSegment(player.a, player.b, h.c)) <= h.r + player.r;
        const Capsule& b = field.bodies[i];
        touching += SegmentDistance(b.a, b.b, player.a, player.b) <= b.r + player.r;
        const Box& box = field.legs[i];
        const V3 onAxis = ClosestOnSegment(player.a, player.b, box.c);
        const V3 rel = onAxis - box.c;
        const float lx = rel.x * box.cosYaw - rel.z * box.sinYaw,
                    lz = rel.x * box.sinYaw + rel.z * box.cosYaw;
        const V3 outside{std::max(std::abs(lx) - box.half.x, 0.0f),
                         std::max(std::abs(rel.y) - box.half.y, 0.0f),
                         std::max(std::abs(lz) - box.half.z, 0.0f)};
        touching += Length(outside) <= player.r;
    }
    return touching;
}

// The parked car by the stand: a kinematic box, and round it the trigger zone that
// offers the car, on the same body. Each step both meet whatever is near them: the
// animals (bounding sphere first) and the player's capsule.
constexpr V3 kHerdCarPosition{24.0f, 0.0f, -2.0f};
constexpr V3 kWaveCarOffset{6.0f, 0.0f, -4.0f};
constexpr float kCarRegionMargin = 2.6f;

struct ParkedCar {
    Box body, zone;
    Sphere reach;  // round the zone, which holds the car
};

ParkedCar ParkCar(V3 at) {
    ParkedCar car;
    car.body = {at + V3{0.0f, 0.8f, 0.0f}, V3{1.0f, 0.8f, 2.2f}, 1.0f, 0.0f};
    car.zone = {at + V3{0.0f, 1.5f, 0.0f}, V3{1.0f + kCarRegionMargin, 1.5f, 2.2f + kCarRegionMargin}, 1.0f,
                0.0f};
    car.reach = {car.zone.c, Length(car.zone.half)};
    return car;
}

bool SphereTouchesBox(const Sphere& s, const Box& box) {
    const V3 rel = s.c - box.c;
    const float lx = rel.x * box.cosYaw - rel.z * box.sinYaw, lz = rel.x * box.sinYaw + rel.z * box.cosYaw;
    const V3 outside{std::max(std::abs(lx) - box.half.x, 0.0f), std::max(std::abs(rel.y) - box.half.y, 0.0f),
                     std::max(std::abs(lz) - box.half.z, 0.0f)};
    return Dot(outside, outside) <= s.r * s.r;
}

bool CapsuleTouchesBox(const Capsule& c, const Box& box) {
    return SphereTouchesBox({ClosestOnSegment(c.a, c.b, box.c), c.r}, box);
}

int CarContacts(const Field& field, const ParkedCar& car, const Capsule& player) {
    int touching = CapsuleTouchesBox(player, car.zone);
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        const V3 off = field.bounds[i].c - car.reach.c;
        const float reach = field.bounds[i].r + car.reach.r;
        if (Dot(off, off) > reach * reach) continue;
        for (const Box* box : {&car.body, &car.zone}) {
            touching += SphereTouchesBox(field.heads[i], *box);
            touching += CapsuleTouchesBox(field.bodies[i], *box);
            const Box& legs = field.legs[i];
            touching += SphereTouchesBox({legs.c, Length(legs.half)}, *box);
        }
    }
    return touching;
}

// The hint under the sights: every living animal's colliders, each as its bounding
// sphere, projected through the player's view (looking down +z from the eye); the
// animal whose screen box lies nearest the middle wins.
int SightTarget(const Field& field, V3 eye) {
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
    constexpr float kNearPlane = 0.3f;
    int best = -1;
    float bestDistance = 1e30f;
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        if (field.dead[i]) continue;
        const Capsule& body = field.bodies[i];
        const Box& legs = field.legs[i];
        const Sphere spheres[3] = {field.heads[i],
                                   {body.a * 0.5f + body.b * 0.5f, Length(body.b - body.a) * 0.5f + body.r},
                                   {legs.c, Length(legs.half)}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        bool any = false;
        for (const Sphere& sphere : spheres) {
            const V3 local = sphere.c - eye;
            if (local.z <= kNearPlane) continue;
            const float scale = 1.0f / (local.z * tanHalf);
            const float x = local.x * scale, y = local.y * scale, r = sphere.r * scale;
            minX = std::min(minX, x - r), maxX = std::max(maxX, x + r);
            minY = std::min(minY, y - r), maxY = std::max(maxY, y + r);
            any = true;
        }
        if (!any) continue;
        const float dx = std::max({minX, 0.0f, -maxX}), dy = std::max({minY, 0.0f, -maxY});
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
    }
    return best;
}

struct Bot {
    V3 aim{0, 0, 1};
    int target = -1;
    float retarget = 0.0f;
    float cooldown = 0.0f;
    float settled = 0.0f;
    long long rays = 0;       // sight rays, as the game's bot counts them
    long long crosshair = 0;  // the weapon's own ray before a shot
    long long shots = 0;
    std::vector<std::pair<float, int>> candidates;  // nearest part, animal
};

// Whether a point lies in the bot's view, looking along its aim.
bool InView(const Bot& bot, V3 eye, V3 point) {
    const V3 to = point - eye;
    const V3 forward = bot.aim;
    const V3 right = Normalized(V3{forward.z, 0.0f, -forward.x});
    const V3 up{forward.y * right.z - forward.z * right.y, forward.z * right.x - forward.x * right.z,
                forward.x * right.y - forward.y * right.x};
    const float z = Dot(to, forward);
    return z > kViewNear && std::abs(Dot(to, up)) <= z * kViewTanHalfHeight &&
           std::abs(Dot(to, right)) <= z * kViewTanHalfHeight * kViewAspect;
}

// An animal's parts in the order the bot tries them (head, body, legs), those in view.
int PartsInView(const Field& field, const Bot& bot, int animal, V3 eye, V3 (&parts)[3]) {
    const auto i = static_cast<std::size_t>(animal);
    const V3 all[3] = {field.heads[i].c, field.bodies[i].a * 0.5f + field.bodies[i].b * 0.5f,
                       field.legs[i].c};
    int count = 0;
    for (const V3& part : all) {
        const float distance = Length(part - eye);
        if (distance < 0.01f || distance > kSightRange || !InView(bot, eye, part)) continue;
        parts[count++] = part;
    }
    return count;
}

// The bot's aim at an animal: its head, else its body, else its legs, whichever
// a ray from the eye reaches first.
bool AimPoint(const Field& field, Bot& bot, int animal, V3 eye, V3& point) {
    V3 parts[3];
    const int count = PartsInView(field, bot, animal, eye, parts);
    for (int p = 0; p < count; ++p) {
        const V3 to = parts[p] - eye;
        ++bot.rays;
        if (Raycast(field, eye, to * (1.0f / Length(to)), kSightRange).animal == animal) {
            point = parts[p];
            return true;
        }
    }
    return false;
}

// The nearest animal in view that a ray reaches, tried nearest first and no further
// than a nearer one could still win.
void PickTarget(const Field& field, Bot& bot, V3 eye, V3& point) {
    bot.candidates.clear();
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        V3 parts[3];
        if (field.dead[i]) continue;
        const int count = PartsInView(field, bot, static_cast<int>(i), eye, parts);
        if (count == 0) continue;
        float nearest = Length(parts[0] - eye);
        for (int p = 1; p < count; ++p) nearest = std::min(nearest, Length(parts[p] - eye));
        bot.candidates.emplace_back(nearest, static_cast<int>(i));
    }
    std::sort(bot.candidates.begin(), bot.candidates.end());
    float best = 1e30f;
    for (const auto& [bound, animal] : bot.candidates) {
        if (bound > best) break;
        V3 candidate;
        if (!AimPoint(field, bot, animal, eye, candidate)) continue;
        const float distance = Length(candidate - eye);
        if (distance < best) best = distance, bot.target = animal, point = candidate;
    }
}

void BotFrame(Field& field, Bot& bot, V3 eye, float dt) {
    bot.retarget -= dt;
    bot.cooldown = std::max(0.0f, bot.cooldown - dt);
    V3 point;
    if (bot.target >= 0 && !AimPoint(field, bot, bot.target, eye, point)) bot.target = -1;
    if (bot.target < 0 || bot.retarget <= 0.0f) {
        bot.retarget = kRetargetSeconds;
        PickTarget(field, bot, eye, point);
    }
    if (bot.target < 0) {
        // Round the horizon, as a player looks for game.
        const float turn = 150.0f * 3.14159265f / 180.0f * dt;
        bot.aim = Normalized(V3{bot.aim.x * std::cos(turn) + bot.aim.z * std::sin(turn), 0.0f,
                                bot.aim.z * std::cos(turn) - bot.aim.x * std::sin(turn)});
        return;
    }
    // Turn toward the aim point at the bot's rate.
    const V3 wanted = Normalized(point - eye);
    const float cosAngle = std::clamp(Dot(bot.aim, wanted), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float step = kTurnRadiansPerSecond * dt;
    bot.aim = angle <= step ? wanted : Normalized(bot.aim + (wanted - bot.aim) * (step / angle));
    const float error = std::max(0.0f, angle - step);
    bot.settled = error <= kAimToleranceRadians ? bot.settled + dt : 0.0f;
    if (bot.settled < kSettleSeconds || bot.cooldown > 0.0f) return;
    // The weapon's own ray under the crosshair decides the shot.
    ++bot.crosshair;
    if (Raycast(field, eye, bot.aim, kSightRange).animal != bot.target) return;
    bot.cooldown = kFireInterval;
    ++bot.shots;
    // A shot startles whatever stands near where it lands.
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        const V3 off = field.position[i] - point;
        field.startled[i] = std::sqrt(off.x * off.x + off.z * off.z) <= field.awareness[i] * 0.5f;
    }
}

// Each animal's sense of the player: a flat distance against its reach and notice.
// A herd's grazers run with the herd and never look.
int Awareness(Field& field, V3 player) {
    int noticing = 0;
    const std::size_t n = field.Count();
    for (std::size_t i = 0; i < n; ++i) {
        if (field.dead[i] || (field.herd && !field.predator[i])) continue;
        const V3 off = field.position[i] - player;
        const float distance = std::sqrt(off.x * off.x + off.z * off.z);
        noticing += distance <= field.reach[i] || distance <= field.awareness[i];
    }
    return noticing;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

// The camera's draw-distance sampling: one row of its viewport grid a frame, each
// ray through the field, the farthest sample kept (the level casts the same 31).
constexpr float kSampleRowsY[] = {1.0f,  0.60f, 0.59f, 0.58f, 0.57f, 0.56f, 0.55f, 0.54f,
                                  0.53f, 0.52f, 0.51f, 0.50f, 0.49f, 0.48f, 0.47f, 0.46f,
                                  0.45f, 0.44f, 0.43f, 0.42f, 0.41f, 0.40f, 0.0f};
constexpr float kSampleColumnsX[] = {0.0f,  0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f,
                                     0.36f, 0.41f, 0.43f, 0.45f, 0.47f, 0.48f, 0.49f, 0.50f,
                                     0.51f, 0.52f, 0.53f, 0.55f, 0.57f, 0.59f, 0.64f, 0.69f,
                                     0.74f, 0.79f, 0.84f, 0.89f, 0.94f, 0.99f, 1.0f};
constexpr float kSampleRange = 200.0f;

float SampleRow(const Field& field, V3 eye, int row, long long& rays) {
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f), aspect = 16.0f / 9.0f;
    const float y = (kSampleRowsY[row] * 2.0f - 1.0f) * tanHalf;
    float farthest = 0.0f;
    for (const float column : kSampleColumnsX) {
        const float x = (column * 2.0f - 1.0f) * tanHalf * aspect;
        const float length = std::sqrt(x * x + y * y + 1.0f);
        ++rays;
        const Hit hit = Raycast(field, eye, V3{x / length, y / length, 1.0f / length}, kSampleRange);
        farthest = std::max(farthest, hit.animal >= 0 ? hit.distance : kSampleRange);
    }
    return farthest;
}

// Arguments: the level, and whether the bot plays (its aiming rays and the weapon's).
void BM_LeanHuntingFrame(benchmark::State& state) {
    ws::Log::SetStderr(false);
    const auto& plan = ws::scenes::HuntingLevel(static_cast<int>(state.range(0)));
    const bool bot = state.range(1) != 0;
    Field field = BuildField(plan, bot);
    PlaceColliders(field, true);
    const V3 player{0.0f, 0.0f, 0.0f};
    const V3 eye = player + V3{0, kEyeHeight, 0};
    const Capsule playerBody{player + V3{0, kPlayerRadius, 0},
                             player + V3{0, kPlayerHeight - kPlayerRadius, 0}, kPlayerRadius};
    const ParkedCar car = ParkCar(plan.herd ? kHerdCarPosition : player + kWaveCarOffset);
    Bot aimer;
    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    float time = 0.0f, fixedTime = 0.0f;
    long long contacts = 0, noticing = 0, samplingRays = 0, sighted = 0;
    int sampleRow = 0;
    float farthest = 0.0f;
    for (auto _ : state) {
        const auto start = Clock::now();
        time += kFrame;
        while (fixedTime + kFixedStep <= time) {
            fixedTime += kFixedStep;
            contacts += PlayerContacts(field, playerBody);
            contacts += CarContacts(field, car, playerBody);
        }
        MoveAnimals(field, time, fixedTime, kFrame);
        PlaceColliders(field, false);
        noticing += Awareness(field, player);
        if (bot) BotFrame(field, aimer, eye, kFrame);
        sighted += SightTarget(field, eye);
        farthest = SampleRow(field, eye, sampleRow, samplingRays);
        sampleRow = (sampleRow + 1) % static_cast<int>(std::size(kSampleRowsY));
        benchmark::DoNotOptimize(farthest);
        benchmark::DoNotOptimize(contacts);
        benchmark::DoNotOptimize(noticing);
        benchmark::DoNotOptimize(sighted);
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const auto frames = static_cast<double>(frameMicros.size());
    state.counters["level"] = static_cast<double>(plan.number);
    state.counters["animals"] = static_cast<double>(field.Count());
    state.counters["corpses"] = static_cast<double>(std::count(field.dead.begin(), field.dead.end(), 1));
    state.counters["colliders"] = static_cast<double>(field.Count() * 3 + 3);
    state.counters["rays_per_frame"] = frames > 0 ? static_cast<double>(aimer.rays) / frames : 0.0;
    state.counters["crosshair_rays_per_frame"] =
        frames > 0 ? static_cast<double>(aimer.crosshair) / frames : 0.0;
    state.counters["sampling_rays_per_frame"] = frames > 0 ? static_cast<double>(samplingRays) / frames : 0.0;
    state.counters["shots"] = static_cast<double>(aimer.shots);
    state.counters["median_us"] = Percentile(frameMicros, 0.5);
    state.counters["p95_us"] = Percentile(frameMicros, 0.95);
}
BENCHMARK(BM_LeanHuntingFrame)
    ->ArgNames({"level", "bot"})
    ->Args({ws::game::content::HuntingLevelCount(), 1})
    ->Args({ws::game::content::HuntingLevelCount(), 0})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// The runtime's per-frame dispatch with nothing around it: 10,000 objects with a
// virtual Update, held by pointer in creation order as a scene holds components.
class Updatable {
  public:
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};

class Counter : public Updatable {
  public:
    void Update() override { ++count; }
    int count = 0;
};

void BM_LeanFrameOf10000Updates(benchmark::State& state) {
    constexpr int kComponents = 10000;
    std::vector<std::unique_ptr<Updatable>> components;
    components.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) components.push_back(std::make_unique<Counter>());
    for (auto _ : state) {
        for (const auto& component : components) component->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LeanFrameOf10000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
