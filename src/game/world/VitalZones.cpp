#include "game/world/VitalZones.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/Rendering.h"

namespace ws::game {

namespace {

using Z = VitalZone;

// Metres in the animal's space, from its model's proportions: the head round the
// model's head; the heart and lungs from a tenth to two fifths of the body's length
// forward of its middle, in the lower part of the chest, four fifths of its width; the
// body round the torso; the legs from the ground to the belly.
const std::vector<SpeciesZones>& Table() {
    static const std::vector<SpeciesZones> table = {
        {"deer",
         {{{Z::Head, {0.0f, 1.8f, 0.9f}, {0.2f, 0.2f, 0.2f}},
           {Z::Heart, {0.0f, 0.998f, 0.338f}, {0.168f, 0.137f, 0.208f}},
           {Z::Body, {0.0f, 1.081f, 0.0f}, {0.275f, 0.275f, 0.65f}},
           {Z::Legs, {0.0f, 0.403f, 0.0f}, {0.21f, 0.403f, 0.52f}}}}},
        {"zebra",
         {{{Z::Head, {0.0f, 1.75f, 1.05f}, {0.22f, 0.22f, 0.22f}},
           {Z::Heart, {0.0f, 1.089f, 0.416f}, {0.2f, 0.175f, 0.256f}},
           {Z::Body, {0.0f, 1.194f, 0.0f}, {0.35f, 0.35f, 0.8f}},
           {Z::Legs, {0.0f, 0.422f, 0.0f}, {0.25f, 0.422f, 0.64f}}}}},
        {"boar",
         {{{Z::Head, {0.0f, 0.7f, 0.75f}, {0.2f, 0.2f, 0.2f}},
           {Z::Heart, {0.0f, 0.577f, 0.312f}, {0.184f, 0.145f, 0.192f}},
           {Z::Body, {0.0f, 0.664f, 0.0f}, {0.29f, 0.29f, 0.6f}},
           {Z::Legs, {0.0f, 0.187f, 0.0f}, {0.23f, 0.187f, 0.48f}}}}},
        {"lion",
         {{{Z::Head, {0.0f, 1.25f, 1.0f}, {0.25f, 0.25f, 0.25f}},
           {Z::Heart, {0.0f, 0.887f, 0.416f}, {0.22f, 0.155f, 0.256f}},
           {Z::Body, {0.0f, 0.98f, 0.0f}, {0.31f, 0.31f, 0.8f}},
           {Z::Legs, {0.0f, 0.335f, 0.0f}, {0.275f, 0.335f, 0.64f}}}}},
        {"alligator",
         {{{Z::Head, {0.0f, 0.35f, 1.15f}, {0.2f, 0.2f, 0.2f}},
           {Z::Heart, {0.0f, 0.286f, 0.442f}, {0.24f, 0.08f, 0.272f}},
           {Z::Body, {0.0f, 0.334f, 0.0f}, {0.3f, 0.3f, 0.85f}},
           {Z::Legs, {0.0f, 0.087f, 0.0f}, {0.3f, 0.087f, 0.68f}}}}},
        {"hippo",
         {{{Z::Head, {0.0f, 1.2f, 1.6f}, {0.45f, 0.45f, 0.45f}},
           {Z::Heart, {0.0f, 0.824f, 0.702f}, {0.52f, 0.3f, 0.432f}},
           {Z::Body, {0.0f, 1.004f, 0.0f}, {0.65f, 0.65f, 1.35f}},
           {Z::Legs, {0.0f, 0.202f, 0.0f}, {0.65f, 0.202f, 1.08f}}}}},
        {"rhino",
         {{{Z::Head, {0.0f, 1.2f, 1.5f}, {0.4f, 0.4f, 0.4f}},
           {Z::Heart, {0.0f, 1.06f, 0.65f}, {0.42f, 0.287f, 0.4f}},
           {Z::Body, {0.0f, 1.233f, 0.0f}, {0.575f, 0.575f, 1.25f}},
           {Z::Legs, {0.0f, 0.329f, 0.0f}, {0.525f, 0.329f, 1.0f}}}}},
        {"elephant",
         {{{Z::Head, {0.0f, 2.6f, 1.8f}, {0.6f, 0.6f, 0.6f}},
           {Z::Heart, {0.0f, 1.859f, 0.78f}, {0.6f, 0.425f, 0.48f}},
           {Z::Body, {0.0f, 2.114f, 0.0f}, {0.85f, 0.85f, 1.5f}},
           {Z::Legs, {0.0f, 0.632f, 0.0f}, {0.75f, 0.632f, 1.2f}}}}},
    };
    return table;
}

// Where the ray enters the box, by the slab test; none when it passes by. A ray that
// runs along a face does not enter.
std::optional<float> Entry(const ZoneBox& box, const Ray& ray) {
    float near = 0.0f;
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.center[axis] - box.halfSize[axis];
        const float high = box.center[axis] + box.halfSize[axis];
        const float from = ray.origin[axis];
        const float step = ray.direction[axis];
        if (std::abs(step) < 1e-6f) {
            if (from <= low || from >= high) return std::nullopt;
            continue;
        }
        float t1 = (low - from) / step;
        float t2 = (high - from) / step;
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    return near;
}

// Boxes that meet on a face (the body's underside on the legs' top) are entered at
// once; the later one in the row, the smaller part, takes the shot.
constexpr float kSharedFace = 1e-4f;

}  // namespace

const std::vector<SpeciesZones>& VitalZones::All() {
    return Table();
}

const SpeciesZones* VitalZones::For(std::string_view species) {
    for (const SpeciesZones& row : Table())
        if (row.species == species) return &row;
    return nullptr;
}

ZoneHit VitalZones::AlongRay(const SpeciesZones& zones, const Ray& localRay) {
    ZoneHit first;
    std::optional<float> heart;
    float nearest = std::numeric_limits<float>::max();
    for (const ZoneBox& box : zones.boxes) {
        const std::optional<float> entry = Entry(box, localRay);
        if (!entry) continue;
        if (box.zone == VitalZone::Heart) {
            heart = entry;
        } else if (*entry <= nearest + kSharedFace) {
            nearest = *entry;
            first = {box.zone, *entry};
        }
    }
    // The heart lies inside the body: a ray that goes into the body through it is a heart shot.
    if (first.zone == VitalZone::Body && heart) first = {VitalZone::Heart, *heart};
    return first;
}

std::string_view VitalZones::Name(VitalZone zone) {
    switch (zone) {
        case VitalZone::Head:
            return "head";
        case VitalZone::Heart:
            return "heart";
        case VitalZone::Body:
            return "body";
        case VitalZone::Legs:
            return "legs";
        case VitalZone::None:
            break;
    }
    return "";
}

std::string_view VitalZones::ShotTitle(VitalZone zone) {
    switch (zone) {
        case VitalZone::Head:
            return "HEAD SHOT";
        case VitalZone::Heart:
            return "HEART SHOT";
        case VitalZone::Body:
        case VitalZone::Legs:
        case VitalZone::None:
            break;
    }
    return "";
}

bool VitalZones::KillsAtOnce(VitalZone zone) {
    return zone == VitalZone::Head || zone == VitalZone::Heart;
}

float VitalZones::DamageMultiplier(VitalZone zone) {
    switch (zone) {
        case VitalZone::Head:
            return 2.0f;
        case VitalZone::Heart:
            return 1.5f;
        case VitalZone::Legs:
            return 0.6f;
        case VitalZone::Body:
        case VitalZone::None:
            break;
    }
    return 1.0f;
}

}  // namespace ws::game
