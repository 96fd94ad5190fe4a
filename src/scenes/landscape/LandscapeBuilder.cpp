/*
 * Builds a hunting level's ground, woods, props, water and sky from a spec and its biome's look.
 * MakeLayout first fixes the stand's axes, the river and the pools; GroundHeight shapes the
 * terrain round them, and Builder then sets things on that terrain, asking the same layout what is
 * wet, in the field, on a herd's run or in a camp's clearing. Heights are worked out relative to
 * the stand, and its y is added when objects are placed. Random choices come from seeded Dice, so
 * adding or removing a draw changes what is drawn after it.
 */
#include "scenes/landscape/LandscapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Sky.h"
#include "engine/TerrainCollider.h"
#include "engine/TerrainRenderer.h"
#include "game/presentation/TextureOffset.h"
#include "kit/KitTags.h"

namespace ws::scenes::landscape {

namespace {

// A small PCG: the landscape of a seed is the same on every run and every machine.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // Rotates right by rot. The mask turns a left shift of 32, undefined for a 32-bit value,
        // into 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
    // 1.
    float Unit() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    std::uint64_t state_;
};

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice, smoothly interpolated, in -1..1.
float Lattice(int x, int z, std::uint32_t seed) {
    // Negative lattice coordinates wrap to large unsigned values, which is well defined, so the
    // noise carries on across the origin.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Blends the four corners of the cell the point is in. Floor rather than a plain cast matters
// below zero: x = -0.3 falls in cell -1 at fraction 0.7, where a cast would pick cell 0 with a
// negative fraction.
float ValueNoise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = Smooth(0.0f, 1.0f, x - fx), tz = Smooth(0.0f, 1.0f, z - fz);
    const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
    const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Three sizes of swell, from 150 m down to 22 m. The weights add up to 1, so the sum stays within
// -1..1 and can be multiplied directly by a height in metres. Each layer has its own seed so that
// their bumps don't line up.
float Rolling(float x, float z, std::uint32_t seed) {
    return 0.55f * ValueNoise(x / 150.0f, z / 150.0f, seed) +
           0.3f * ValueNoise(x / 60.0f, z / 60.0f, seed + 1) +
           0.15f * ValueNoise(x / 22.0f, z / 22.0f, seed + 2);
}

struct Pool {
    Vec2 center;
    float radius;
};

// Where the water lies, worked out once from the spec for the ground and the builder.
struct Layout {
    // Vec2 holds ground coordinates here: its y is the world's z.
    Vec2 stand;
    Vec2 forward, right;
    bool river = false;
    float riverOffset = 0.0f;  // across the field, metres to the right of the stand
    float riverPhase = 0.0f;
    std::vector<Pool> pools;
    std::uint32_t noiseSeed = 0;

    // Turns a world point into (metres right of the stand, metres ahead of it). World() undoes it
    // exactly because forward and right are unit vectors at right angles.
    Vec2 Local(float x, float z) const {
        const Vec2 d(x - stand.x, z - stand.y);
        return Vec2(glm::dot(d, right), glm::dot(d, forward));
    }
    Vec2 World(float u, float v) const { return stand + right * u + forward * v; }
    // The river's middle, in metres to the right, at a distance v ahead. It swings 14 m to either
    // side of its offset and repeats about every 239 m (2 pi times 38).
    float RiverCenter(float v) const { return riverOffset + 14.0f * std::sin(v / 38.0f + riverPhase); }
};

// Beds and water levels are heights relative to the stand, like those of GroundHeight. Each water
// level must stay above its bed: the river is 0.95 m deep at its middle, a pool 0.6 m.
constexpr float kRiverBed = -1.5f;
constexpr float kRiverWater = -0.55f;
constexpr float kPoolBed = -1.0f;
constexpr float kPoolWater = -0.4f;
constexpr float kRiverHalfWidth = 5.0f;
// A herd's run lies just below the stand, under its own ground (the fallen slide over
// the landscape's ground, so no deeper than they may sink out of sight), and its
// sides rise to the landscape over this many metres.
constexpr float kLaneBed = -0.03f;
constexpr float kLaneEdge = 14.0f;

// Clamping t keeps the nearest point between a and b. The small floor on the divisor covers a
// segment of no length, where the result is just the distance to a.
float DistanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// How far a point is from every place an animal stands and from the lines the
// hunter sees them along.
float ClearanceFromTargets(const LandscapeSpec& spec, const Vec2& p) {
    // With no targets this value is returned as it is, so every clearance test passes.
    float nearest = 1e9f;
    const Vec2 stand(spec.stand.x, spec.stand.z);
    for (const Vec3& target : spec.keepClear) {
        const Vec2 t(target.x, target.z);
        nearest = std::min(nearest, DistanceToSegment(p, stand, t));
    }
    return nearest;
}

// Called by both ShapeTerrain and BuildLandscape. The two results must agree, or water and props
// would not match the ground, so it may depend on nothing but the spec and the biome's look.
Layout MakeLayout(const LandscapeSpec& spec) {
    Layout layout;
    layout.stand = Vec2(spec.stand.x, spec.stand.z);
    const float yaw = glm::radians(spec.standYaw);
    // Yaw 0 looks along +Z with +X to the right; yaw 90 looks along +X with -Z to the right.
    layout.forward = Vec2(std::sin(yaw), std::cos(yaw));
    layout.right = Vec2(std::cos(yaw), -std::sin(yaw));
    layout.noiseSeed = spec.seed * 7919u + 17u;
    const BiomeLook& look = Look(spec.biome);
    // The biome is part of the seed, so one seed lays out each biome differently.
    Dice dice(spec.seed * 31u + static_cast<std::uint32_t>(spec.biome));
    layout.river = look.river;
    // Drawn even for a biome without a river, so the pools' draws come at the same point either
    // way. The sign picks the river's side, and the adjustments below keep it while replacing the
    // distance: a run 10 m to each side turns 48 into 10 + 14 + 30 + 12 = 66.
    layout.riverOffset = (dice.Unit() < 0.5f ? -1.0f : 1.0f) * dice.Range(48.0f, 62.0f);
    layout.riverPhase = dice.Range(0.0f, 6.28f);
    // The river runs past a camp, well outside its clearing and the slope up from it,
    // and beside a herd's run, clear of its edge.
    if (spec.runLaneHalfWidth > 0.0f)
        layout.riverOffset =
            (layout.riverOffset < 0.0f ? -1.0f : 1.0f) *
            (spec.runLaneHalfWidth + kLaneEdge + 30.0f + std::abs(layout.riverOffset) * 0.25f);
    // A clearing of 20 m turns an offset of 48 into 20 + 40 + 12 = 72, so even at the full 14 m
    // swing the middle of the river stays 58 m to the side.
    if (spec.clearingRadius > 0.0f)
        layout.riverOffset = (layout.riverOffset < 0.0f ? -1.0f : 1.0f) *
                             (spec.clearingRadius + 40.0f + std::abs(layout.riverOffset) * 0.25f);
    // Only an accepted pool advances i; a rejected one is drawn again. The cap of 200 tries ends
    // the loop when the field is too crowded, so there may be fewer pools than the look asks for.
    for (int i = 0, tries = 0; i < look.pools && tries < 200; ++tries) {
        const float angle = glm::radians(dice.Range(-spec.fieldHalfAngle, spec.fieldHalfAngle));
        // The first pool lies close, where the hunter sees its water and not a sliver.
        const float distance = i == 0 ? dice.Range(18.0f, 30.0f) : dice.Range(28.0f, spec.fieldDepth * 0.8f);
        const float radius = i == 0 ? dice.Range(5.0f, 7.0f) : dice.Range(6.0f, 12.0f);
        const Vec2 center = layout.World(std::sin(angle) * distance, std::cos(angle) * distance);
        bool clear = true;
        for (const Vec3& target : spec.keepClear)
            clear = clear && glm::length(center - Vec2(target.x, target.z)) > radius + 6.0f;
        if (spec.clearingRadius > 0.0f)
            clear = clear && glm::length(center - layout.stand) > spec.clearingRadius + radius + 20.0f;
        if (spec.runLaneHalfWidth > 0.0f)
            clear = clear &&
                    std::abs(layout.Local(center.x, center.y).x) > spec.runLaneHalfWidth + kLaneEdge + radius;
        // The 6 m between rims keeps the basins apart: GroundHeight carves out to 1.15 radii, so
        // two pools of 12 m reach 13.8 m each, 27.6 together, and their centres are more than 30 m
        // apart.
        for (const Pool& other : layout.pools)
            clear = clear && glm::length(center - other.center) > radius + other.radius + 6.0f;
        if (!clear) continue;
        layout.pools.push_back({center, radius});
        ++i;
    }
    return layout;
}

// The order of the steps decides who wins, since each later one blends over what is there: hills
// and ridge, river, pools, a camp's clearing, the level stand, and last the herd's run, which
// overrides them all. The result is relative to the stand's height.
float GroundHeight(const LandscapeSpec& spec, const Layout& layout, float x, float z) {
    const BiomeLook& look = Look(spec.biome);
    const Vec2 local = layout.Local(x, z);
    const float u = local.x, v = local.y;
    const float r = glm::length(local);
    // Degrees away from straight ahead, the same on both sides: 0 in front of the hunter, 180
    // behind.
    const float angle = std::abs(glm::degrees(std::atan2(u, v)));
    // 1 on the hunting field, 0 off it.
    float field = (1.0f - Smooth(spec.fieldHalfAngle, spec.fieldHalfAngle + 22.0f, angle)) *
                  (1.0f - Smooth(spec.fieldDepth, spec.fieldDepth + 45.0f, v));
    // The ground near the stand counts as field in every direction, even behind the hunter; this
    // fades out between 12 and 30 m.
    field = std::max(field, 1.0f - Smooth(12.0f, 30.0f, r));
    const float n = Rolling(x, z, layout.noiseSeed);
    // The same noise everywhere, only its height changes: the look's hills off the field, its
    // fieldRoll on it, and a blend between.
    float h = n * (look.hills + (look.fieldRoll - look.hills) * field);
    // The sides rise into hills, so the field lies in a valley.
    h += look.hills * 0.7f * (1.0f - field) * Smooth(25.0f, 90.0f, r);
    // A ridge closes the far end of the valley.
    h += look.ridge * Smooth(spec.fieldDepth + 20.0f, spec.fieldDepth + 100.0f, v) *
         (0.75f + 0.25f * ValueNoise(x / 40.0f, z / 40.0f, layout.noiseSeed + 5));
    // The channel is not dug within 18 m of the stand. Wet() uses the same distance, so change
    // both together.
    if (layout.river && r > 18.0f) {
        const float across = std::abs(u - layout.RiverCenter(v));
        const float carve = 1.0f - Smooth(kRiverHalfWidth - 1.5f, kRiverHalfWidth + 4.0f, across);
        // Blends towards the bed rather than subtracting a depth, so the bottom is at kRiverBed
        // even where the river cuts through a hill. It is full depth within 3.5 m of the middle
        // and gone at 9 m.
        h += (kRiverBed - h) * carve;
    }
    for (const Pool& pool : layout.pools) {
        const float d = glm::length(Vec2(x, z) - pool.center);
        // A pool of radius 10 is flat out to 5.5 m and its bank ends at 11.5 m. Where the ground
        // around is near 0, the bank crosses the water level at about 8.9 m.
        const float carve = 1.0f - Smooth(pool.radius * 0.55f, pool.radius * 1.15f, d);
        h += (kPoolBed - h) * carve;
    }
    // Level ground round the stand.
    // A camp's clearing keeps only the field's gentle roll; the slopes rise beyond it.
    if (spec.clearingRadius > 0.0f) {
        const float clearing = 1.0f - Smooth(spec.clearingRadius, spec.clearingRadius + 30.0f, r);
        h += (n * look.fieldRoll - h) * clearing;
    }
    // Exactly 0 within 6 m of the stand and unchanged from 16 m on.
    const float near = 1.0f - Smooth(6.0f, 16.0f, r);
    h *= 1.0f - near;
    if (spec.runLaneHalfWidth > 0.0f) {
        // Measured sideways only, so the run goes on without end ahead of the stand and behind it.
        // At the stand itself it leaves the ground at -0.03 rather than 0.
        const float lane =
            1.0f - Smooth(spec.runLaneHalfWidth, spec.runLaneHalfWidth + kLaneEdge, std::abs(u));
        h += (kLaneBed - h) * lane;
    }
    return h;
}

// Places a model under `parent`, with `at` in the parent's space. It adds no collider; callers
// that need one add a child object for it.
GameObject& Prop(Runtime& runtime, GameObject& parent, const std::string& name, const char* model,
                 const Vec3& at, float yaw, float scale, int layer) {
    GameObject& object = runtime.CreateObject(name, &parent);
    object.transform.localPosition = at;
    object.transform.SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    object.transform.localScale = Vec3(scale);
    object.layer = layer;
    object.AddComponent<MeshRenderer>().mesh = model;
    return object;
}

// Walks the running total of the shares: with shares 0.5, 0.3 and 0.2, a roll of 0.6 passes the
// first and picks the second. A roll beyond the total, as when shares add up to less than 1, falls
// back to the first tree, so the list must not be empty. The pointer belongs to the look's string.
const char* PickTree(const BiomeLook& look, float roll) {
    float sum = 0.0f;
    for (const TreeKind& kind : look.trees) {
        sum += kind.share;
        if (roll < sum) return kind.model.c_str();
    }
    return look.trees[0].model.c_str();
}

// Places everything that stands on the ground. It only borrows what BuildLandscape holds, and
// counts what it places in `result`. All its methods draw from one `dice`, so another tree in
// Forests also changes where the bushes and reeds go.
struct Builder {
    Runtime& runtime;
    const LandscapeSpec& spec;
    const BiomeLook& look;
    const Layout& layout;
    const HeightField& field;
    Landscape& result;
    Dice dice;

    // World height for placing objects: the field's own heights leave out the stand's y.
    float HeightAt(const Vec2& p) const { return field.HeightAt(p.x, p.y) + spec.stand.y; }
    // True in the water or within `margin` metres of it. The river is measured straight across the
    // field: a margin of 2 covers 7 m to each side of its middle.
    bool Wet(const Vec2& p, float margin) const {
        if (layout.river) {
            const Vec2 local = layout.Local(p.x, p.y);
            if (glm::length(local) > 18.0f &&
                std::abs(local.x - layout.RiverCenter(local.y)) < kRiverHalfWidth + margin)
                return true;
        }
        for (const Pool& pool : layout.pools)
            if (glm::length(p - pool.center) < pool.radius + margin) return true;
        return false;
    }
    // The margin lengthens the field by metres and widens it by 0.3 degrees a metre, so 12 adds 12
    // m of depth and 3.6 degrees on each side. Points behind the stand are never in the field.
    bool InField(const Vec2& p, float margin) const {
        const Vec2 local = layout.Local(p.x, p.y);
        const float angle = std::abs(glm::degrees(std::atan2(local.x, local.y)));
        return local.y > 0.0f && local.y < spec.fieldDepth + margin &&
               angle < spec.fieldHalfAngle + margin * 0.3f;
    }
    // On a herd's run (with a margin), where the landscape puts nothing at all.
    bool InLane(const Vec2& p, float margin) const {
        return spec.runLaneHalfWidth > 0.0f &&
               std::abs(layout.Local(p.x, p.y).x) < spec.runLaneHalfWidth + margin;
    }
    // On a camp's clearing (with a margin), where the landscape puts nothing solid.
    bool InClearing(const Vec2& p, float margin) const {
        return spec.clearingRadius > 0.0f && glm::length(p - layout.stand) < spec.clearingRadius + margin;
    }
    Vec2 AroundStand(float minRadius, float maxRadius) {
        const float a = dice.Range(0.0f, 6.2831853f);
        // The square root spreads points evenly over the area. Drawing the radius directly would
        // crowd them near the stand: between 0 and 10 m, half the points should lie beyond 7.1 m.
        const float r = std::sqrt(dice.Range(minRadius * minRadius, maxRadius * maxRadius));
        return layout.stand + Vec2(std::cos(a), std::sin(a)) * r;
    }

    void Tree(GameObject& parent, const Vec2& p, const char* model) {
        const float scale = dice.Range(0.8f, 1.3f);
        // Sunk 0.15 m, so the foot of the trunk doesn't hang in the air on a slope.
        GameObject& tree =
            Prop(runtime, parent, std::string("Tree_") + std::to_string(result.trees++), model,
                 Vec3(p.x, HeightAt(p) - 0.15f, p.y), dice.Range(0.0f, 360.0f), scale, kit::kCoverLayer);
        BlobShadow::Add(tree, 1.6f, 1.6f);
        // The trunk stops shots and walkers; the crown lets them through.
        GameObject& trunk = runtime.CreateObject("Trunk", &tree);
        trunk.layer = kit::kCoverLayer;
        auto& shape = trunk.AddComponent<CapsuleCollider>();
        shape.radius = 0.35f;
        shape.height = 4.0f;
        // The centre is at half the height, so the capsule starts at the tree's foot.
        shape.center = Vec3(0.0f, 2.0f, 0.0f);
    }

    void Forests(GameObject& parent) {
        // Clumps of trees round the field make woods and tree lines; the far end of the
        // field closes with a line of them in front of the ridge.
        int placed = 0;
        // The cap of 20 clumps for each wanted tree ends the search where there is little room for
        // woods, which may then come out thinner.
        for (int tries = 0; placed < look.forestTrees && tries < look.forestTrees * 20; ++tries) {
            const Vec2 clump = AroundStand(32.0f, 215.0f);
            if (InField(clump, 12.0f) || InLane(clump, 10.0f)) continue;
            // 3 to 8 trees, as Unit() stays below 1.
            const int size = 3 + static_cast<int>(dice.Unit() * 6.0f);
            for (int k = 0; k < size && placed < look.forestTrees; ++k) {
                const Vec2 p = clump + Vec2(dice.Range(-11.0f, 11.0f), dice.Range(-11.0f, 11.0f));
                // Each tree is tested again because it may stand up to 11 m from the clump's
                // middle on either axis, enough to reach the field, water or a run that the middle
                // itself avoids.
                if (InField(p, 6.0f) || Wet(p, 2.0f) || glm::length(p - layout.stand) < 16.0f ||
                    InClearing(p, 4.0f) || InLane(p, 4.0f))
                    continue;
                Tree(parent, p, PickTree(look, dice.Unit()));
                ++placed;
            }
        }
        // These come on top of forestTrees: a look with 40 adds up to 10 in the line and, beside a
        // run, up to 20 more. A rejected spot is not drawn again.
        const int lineTrees = look.forestTrees / 4;
        // Beyond the farthest animal, so it never stands behind the line.
        float reach = 0.0f;
        for (const Vec3& target : spec.keepClear)
            reach = std::max(reach, glm::length(Vec2(target.x, target.z) - layout.stand) + 15.0f);
        const float lineFrom = std::max(reach, spec.fieldDepth * 0.75f);
        for (int k = 0; k < lineTrees; ++k) {
            const float across = dice.Range(-1.0f, 1.0f);
            const float v = lineFrom + dice.Range(0.0f, 30.0f);
            // Half the field's width at that distance, with 10 degrees to spare on each side. The
            // tangent needs a fieldHalfAngle below 80.
            const float halfWidth = std::tan(glm::radians(spec.fieldHalfAngle + 10.0f)) * v;
            const Vec2 p = layout.World(across * halfWidth, v);
            if (Wet(p, 2.0f) || InClearing(p, 4.0f) || InLane(p, 4.0f)) continue;
            Tree(parent, p, PickTree(look, dice.Unit()));
        }
        // A herd's run goes up between two woods: trees line both its sides.
        for (int k = 0; spec.runLaneHalfWidth > 0.0f && k < lineTrees * 2; ++k) {
            const float side = dice.Unit() < 0.5f ? -1.0f : 1.0f;
            const float v = dice.Range(-20.0f, 170.0f);
            // Between 5.6 and 19.6 m outside the run's edge, so on its rising side or just past
            // it. That needs no InLane test.
            const Vec2 p =
                layout.World(side * (spec.runLaneHalfWidth + kLaneEdge * 0.4f + dice.Range(0.0f, 14.0f)), v);
            if (Wet(p, 2.0f) || glm::length(p - layout.stand) < 16.0f) continue;
            Tree(parent, p, PickTree(look, dice.Unit()));
        }
        // A few trees stand out on the field itself, clear of every line of sight.
        for (int k = 0, tries = 0; k < look.fieldTrees && tries < 200; ++tries) {
            const Vec2 p = AroundStand(25.0f, spec.fieldDepth * 0.9f);
            if (!InField(p, 0.0f) || Wet(p, 2.0f) || ClearanceFromTargets(spec, p) < 9.0f ||
                InClearing(p, 4.0f) || InLane(p, 4.0f))
                continue;
            Tree(parent, p, PickTree(look, dice.Unit()));
            ++k;
        }
    }

    void SmallProps(GameObject& parent) {
        int index = 0;
        // One number runs through all kinds, so names stay unique: after Bush_0 to Bush_4 comes
        // Rock_5.
        auto name = [&](const char* kind) { return std::string(kind) + "_" + std::to_string(index++); };
        // The look's number counts tries here and in the loops below: an unsuitable spot is
        // skipped, not drawn again, so wet or crowded ground gets fewer props.
        for (int k = 0; k < look.bushes; ++k) {
            const Vec2 p = AroundStand(9.0f, 170.0f);
            if (Wet(p, 1.0f) || ClearanceFromTargets(spec, p) < 3.0f || InClearing(p, 2.0f) ||
                InLane(p, 2.0f))
                continue;
            Prop(runtime, parent, name("Bush"), look.bushModel.c_str(), Vec3(p.x, HeightAt(p) - 0.05f, p.y),
                 dice.Range(0.0f, 360.0f), dice.Range(0.7f, 1.4f), kit::kSmallPropsLayer);
            ++result.props;
        }
        for (int k = 0; k < look.rocks; ++k) {
            const Vec2 p = AroundStand(12.0f, 180.0f);
            if (Wet(p, 0.5f) || ClearanceFromTargets(spec, p) < 4.0f || InClearing(p, 2.0f) ||
                InLane(p, 2.0f))
                continue;
            const float scale = dice.Range(0.6f, 1.6f);
            GameObject& rock =
                Prop(runtime, parent, name("Rock"), "boulder", Vec3(p.x, HeightAt(p) - 0.2f, p.y),
                     dice.Range(0.0f, 360.0f), scale, kit::kSmallPropsLayer);
            BlobShadow::Add(rock, 2.0f, 1.8f);
            // The collider is a child of the rock, on the same layer, and so follows its place and
            // turn. Bushes and grass get none.
            GameObject& shape = runtime.CreateObject("RockShape", &rock);
            shape.layer = kit::kSmallPropsLayer;
            auto& sphere = shape.AddComponent<SphereCollider>();
            sphere.radius = 0.75f;
            sphere.center = Vec3(0.0f, 0.45f, 0.0f);
            ++result.props;
        }
        for (int k = 0; k < look.logs; ++k) {
            const Vec2 p = AroundStand(14.0f, 150.0f);
            if (Wet(p, 1.0f) || ClearanceFromTargets(spec, p) < 5.0f || InClearing(p, 2.0f) ||
                InLane(p, 2.0f))
                continue;
            GameObject& log = Prop(runtime, parent, name("Log"), "fallen_log", Vec3(p.x, HeightAt(p), p.y),
                                   dice.Range(0.0f, 360.0f), dice.Range(0.8f, 1.2f), kit::kSmallPropsLayer);
            BlobShadow::Add(log, 0.8f, 4.3f);
            GameObject& shape = runtime.CreateObject("LogShape", &log);
            shape.layer = kit::kSmallPropsLayer;
            auto& capsule = shape.AddComponent<CapsuleCollider>();
            // A log lies down, so this capsule has a direction set, unlike the trunk's and the
            // mound's; its shadow is long and narrow for the same reason.
            capsule.direction = 2;
            capsule.radius = 0.3f;
            capsule.height = 4.2f;
            capsule.center = Vec3(0.0f, 0.3f, 0.0f);
            ++result.props;
        }
        for (int k = 0; k < look.termiteMounds; ++k) {
            const Vec2 p = AroundStand(18.0f, 170.0f);
            if (ClearanceFromTargets(spec, p) < 5.0f || InClearing(p, 2.0f) || InLane(p, 2.0f)) continue;
            GameObject& mound = Prop(runtime, parent, name("TermiteMound"), "termite_mound",
                                     Vec3(p.x, HeightAt(p) - 0.1f, p.y), dice.Range(0.0f, 360.0f),
                                     dice.Range(0.7f, 1.3f), kit::kCoverLayer);
            BlobShadow::Add(mound, 1.6f, 1.6f);
            GameObject& shape = runtime.CreateObject("MoundShape", &mound);
            // On the cover layer like the tree trunks, where rocks and logs are small props.
            shape.layer = kit::kCoverLayer;
            auto& capsule = shape.AddComponent<CapsuleCollider>();
            capsule.radius = 0.6f;
            capsule.height = 2.6f;
            capsule.center = Vec3(0.0f, 1.1f, 0.0f);
            ++result.props;
        }
        // Grass thickest round the stand, where it is seen up close.
        for (int k = 0; k < look.grassPatches; ++k) {
            const Vec2 p = AroundStand(4.0f, 26.0f);
            // No test for targets or a clearing: grass isn't solid, and a camp may have it
            // underfoot.
            if (Wet(p, 0.0f) || InLane(p, 1.0f)) continue;
            Prop(runtime, parent, name("Grass"), look.grassModel.c_str(), Vec3(p.x, HeightAt(p) - 0.05f, p.y),
                 dice.Range(0.0f, 360.0f), dice.Range(0.8f, 1.2f), kit::kSmallPropsLayer);
            ++result.props;
        }
    }

    void Water(GameObject& parent, const Color& skyTint) {
        auto surface = [&](const std::string& name, const Vec3& at, float yaw, const Vec3& scale) {
            GameObject& water = Prop(runtime, parent, name, "water", at, yaw, 1.0f, 0);
            // Prop takes a single scale for all axes, so the sheet's own width and length are set
            // afterwards.
            water.transform.localScale = scale;
            auto& mesh = *water.GetComponent<MeshRenderer>();
            mesh.material->name = "water";
            // The water shows the sky above it, darkened by its depth.
            const Color deep = look.water;
            // 55% the biome's water and 45% sky: a channel of 0.2 under a sky of 0.8 gives 0.11 +
            // 0.36 = 0.47.
            mesh.material->color =
                Color{deep.r * 0.55f + skyTint.r * 0.45f, deep.g * 0.55f + skyTint.g * 0.45f,
                      deep.b * 0.55f + skyTint.b * 0.45f, 1.0f};
            mesh.castShadows = false;
            // Ruffled by the wind: slow, and across rather than along.
            auto& scroll = water.AddComponent<game::TextureOffset>();
            scroll.scrollSpeedX = 0.03f;
            scroll.scrollSpeedY = 0.05f;
            return &water;
        };
        int index = 0;
        for (const Pool& pool : layout.pools) {
            surface("Water_Pool_" + std::to_string(index++),
                    Vec3(pool.center.x, kPoolWater + spec.stand.y, pool.center.y), 0.0f,
                    Vec3(pool.radius * 2.1f, 1.0f, pool.radius * 2.1f));
            result.water.push_back({Vec3(pool.center.x, kPoolWater + spec.stand.y, pool.center.y),
                                    pool.radius, kPoolWater + spec.stand.y});
            // Reeds ring the pools.
            for (int k = 0; k < look.reeds / std::max<int>(1, static_cast<int>(layout.pools.size())); ++k) {
                const float a = dice.Range(0.0f, 6.2831853f);
                // From inside the rim to just past it, so some reeds stand in the water and some
                // on the bank.
                const float r = pool.radius * dice.Range(0.75f, 1.05f);
                const Vec2 p = pool.center + Vec2(std::cos(a), std::sin(a)) * r;
                Prop(runtime, parent, "Reeds_" + std::to_string(result.props++), "reeds",
                     Vec3(p.x, HeightAt(p) - 0.1f, p.y), dice.Range(0.0f, 360.0f), dice.Range(0.8f, 1.3f),
                     kit::kSmallPropsLayer);
            }
        }
        // Pools are finished by now; everything below is for the river alone.
        if (!layout.river) return;
        // The river as a chain of flat strips following its bends.
        const float step = 24.0f;
        for (float v = -spec.size * 0.5f; v < spec.size * 0.5f; v += step) {
            const float u0 = layout.RiverCenter(v), u1 = layout.RiverCenter(v + step);
            const Vec2 a = layout.World(u0, v), b = layout.World(u1, v + step);
            const Vec2 mid = (a + b) * 0.5f;
            // Strips near the stand are left out, since the channel isn't dug there and the sheet
            // would have no bed under it.
            if (glm::length(mid - layout.stand) < 22.0f) continue;
            const Vec2 along = b - a;
            const float yaw = glm::degrees(std::atan2(along.x, along.y));
            // The extra 3 m make neighbouring strips overlap, so no gap opens where the river
            // bends. The number goes on from the pools: after two pools, the first strip is
            // Water_River_2.
            surface("Water_River_" + std::to_string(index++), Vec3(mid.x, kRiverWater + spec.stand.y, mid.y),
                    yaw, Vec3(kRiverHalfWidth * 2.4f, 1.0f, glm::length(along) + 3.0f));
            // A strip reports radius 0, where a pool reports its real one.
            result.water.push_back(
                {Vec3(mid.x, kRiverWater + spec.stand.y, mid.y), 0.0f, kRiverWater + spec.stand.y});
        }
        for (int k = 0; k < look.reeds / 3; ++k) {
            const float v = dice.Range(30.0f, 200.0f) * (dice.Unit() < 0.5f ? -1.0f : 1.0f);
            const float side = dice.Unit() < 0.5f ? -1.0f : 1.0f;
            // 4 to 6.5 m from the middle, on both sides of the 5 m half width, so along the
            // water's edge.
            const Vec2 p = layout.World(layout.RiverCenter(v) + side * dice.Range(4.0f, 6.5f), v);
            Prop(runtime, parent, "Reeds_" + std::to_string(result.props++), "reeds",
                 Vec3(p.x, HeightAt(p) - 0.1f, p.y), dice.Range(0.0f, 360.0f), dice.Range(0.8f, 1.3f),
                 kit::kSmallPropsLayer);
        }
    }
};

}  // namespace

// Samples GroundHeight on a square grid centred on the stand. The grid follows the world's axes,
// not the stand's yaw.
HeightField ShapeTerrain(const LandscapeSpec& spec) {
    const Layout layout = MakeLayout(spec);
    // One more sample than there are steps, to include both edges: 400 m at 2 m spacing gives 201.
    // Two is the least that makes a cell.
    const int samples = std::max(2, static_cast<int>(std::round(spec.size / spec.spacing)) + 1);
    const Vec2 origin(spec.stand.x - spec.size * 0.5f, spec.stand.z - spec.size * 0.5f);
    std::vector<float> heights(static_cast<std::size_t>(samples) * static_cast<std::size_t>(samples));
    // Row by row: j steps along z and i along x, as the index below expects.
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i)
            heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(samples) +
                    static_cast<std::size_t>(i)] =
                GroundHeight(spec, layout, origin.x + static_cast<float>(i) * spec.spacing,
                             origin.y + static_cast<float>(j) * spec.spacing);
    return HeightField(samples, samples, spec.spacing, origin, std::move(heights));
}

// Makes the terrain first, since the builder reads its heights to set everything down, then trees,
// props and water in that order from one set of dice. The returned `root` holds it all.
Landscape BuildLandscape(Runtime& runtime, const LandscapeSpec& spec, GameObject* parent) {
    const BiomeLook& look = Look(spec.biome);
    const Layout layout = MakeLayout(spec);
    Landscape result;
    // The collider, the renderer and the result share this one field, so what is drawn and what
    // stops a shot are the same ground.
    auto field = std::make_shared<const HeightField>(ShapeTerrain(spec));
    result.field = field;
    result.standPosition = spec.stand;
    result.standYaw = spec.standYaw;

    GameObject& root = runtime.CreateObject("Landscape", parent);
    result.root = &root;
    GameObject& ground = runtime.CreateObject("Terrain", &root);
    // Lifts the field, whose heights are relative to the stand, to the stand's world height.
    ground.transform.localPosition = Vec3(0.0f, spec.stand.y, 0.0f);
    auto& collider = ground.AddComponent<TerrainCollider>();
    collider.field = field;
    auto& drawn = ground.AddComponent<TerrainRenderer>();
    drawn.field = field;
    drawn.flat = look.flat;
    drawn.flatVariant = look.flatVariant;
    drawn.slope = look.slope;
    drawn.high = look.high;
    drawn.shore = look.shore;
    // Follows the biome's relief: hills of 10 and a ridge of 20 put it at 9 + 10 = 19.
    drawn.highFrom = look.hills * 0.9f + look.ridge * 0.5f;
    drawn.shoreBelow = -0.25f;
    result.ground = &ground;
    result.collider = &collider;

    // The run area is centred 45 m straight ahead of the stand, whichever way that faces.
    const Vec2 ahead = layout.World(0.0f, 45.0f);
    result.runCenter = Vec3(ahead.x, spec.stand.y, ahead.y);
    result.runSize = Vec2(60.0f, 50.0f);

    // A seed of its own, so placing things doesn't repeat the draws that laid out the river and
    // pools.
    Builder builder{runtime, spec, look, layout, *field, result, Dice(spec.seed * 977u + 3u)};
    GameObject& trees = runtime.CreateObject("Trees", &root);
    builder.Forests(trees);
    GameObject& props = runtime.CreateObject("Props", &root);
    builder.SmallProps(props);
    GameObject& water = runtime.CreateObject("Water", &root);
    builder.Water(water, look.horizon);

    // The hunter's hide: a low screen of poles and brush just ahead of the stand.
    if (spec.clearingRadius > 0.0f || spec.runLaneHalfWidth > 0.0f) return result;
    // Reached only without a clearing or a run: camps and herd levels have returned by now and get
    // no hide.
    GameObject& hide = runtime.CreateObject("HuntersHide", &root);
    hide.transform.localPosition = spec.stand;
    hide.transform.SetLocalEulerAngles(Vec3(0.0f, spec.standYaw, 0.0f));
    hide.AddComponent<MeshRenderer>().mesh = "hunter_hide";
    // The shadow moves 0.9 m ahead, under the screen, because the hide's own origin is at the
    // stand.
    BlobShadow::Add(hide, 2.5f, 0.4f).offset = Vec3(0.0f, 0.0f, 0.9f);
    return result;
}

Sky& BuildSky(Runtime& runtime, Biome biome, std::uint32_t seed) {
    const BiomeLook& look = Look(biome);
    GameObject& object = runtime.CreateObject("Sky");
    auto& sky = object.AddComponent<Sky>();
    sky.zenith = look.zenith;
    sky.horizon = look.horizon;
    sky.haze = look.haze;
    sky.sunColor = look.sunColor;
    sky.cloudColor = look.cloudColor;
    sky.cloudCover = look.cloudCover;
    sky.fogDistanceScale = look.fogDistanceScale;
    sky.horizonKind = look.horizonKind;
    sky.horizonColor = look.horizonColor;
    sky.horizonDegrees = look.horizonDegrees;
    const float pitch = glm::radians(look.sunPitch), yaw = glm::radians(look.sunYaw);
    // A vector of length 1, with yaw measured as for the stand: pitch 30 and yaw 0 give (0, 0.5,
    // 0.87). A positive pitch points it upwards.
    sky.sunDirection =
        Vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
    sky.ambient = look.ambient;
    sky.seed = seed;
    return sky;
}

}  // namespace ws::scenes::landscape
