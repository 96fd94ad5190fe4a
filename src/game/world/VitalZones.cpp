#include "game/world/VitalZones.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/Rendering.h"
#include "game/content/AnimalCatalogue.h"

namespace ws::game {

namespace {

using Z = VitalZone;

ZoneBox Box(VitalZone zone, const content::ZoneBounds& bounds) {
    return {zone, bounds.centre, bounds.halfSize};
}

// The head first, the heart second: the order AlongRay and the shot report rely on.
SpeciesZones ZonesOf(const content::SpeciesRow& row) {
    const content::SpeciesZoneBounds& zones = row.zones;
    return {row.name,
            {Box(Z::Head, zones.head), Box(Z::Heart, zones.heart), Box(Z::Body, zones.body),
             Box(Z::Legs, zones.legs)}};
}

// The species rows' zones, derived again whenever another catalogue is put in play.
const std::vector<SpeciesZones>& Table() {
    static std::vector<SpeciesZones> table;
    static int derivedFrom = 0;
    const int generation = content::AnimalCatalogue::Generation();
    if (derivedFrom != generation) {
        table.clear();
        for (const content::SpeciesRow& row : content::AnimalCatalogue::Current().Rows())
            table.push_back(ZonesOf(row));
        derivedFrom = generation;
    }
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
