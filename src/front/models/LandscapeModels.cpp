/*
 * Builds the plant and prop meshes from simple solids and registers them under fixed names.
 * BuildLandscapeModels pairs a name with a shape function; Add runs that function at three levels
 * of detail, stores three models and links the lighter two to the full one. The shape functions
 * take the level as `lod` and drop parts, rings and segments as it rises, keeping the large masses
 * so the outline holds. Scatter comes from fixed arithmetic, not random numbers, so the meshes
 * come out the same on each run. Y is up, and the origin is at ground level under the plant.
 */
#include "front/models/LandscapeModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "front/ModelLibrary.h"

namespace ws::front {

namespace {

using glm::vec3;

// Takes channels of 0 to 255 and returns 0 to 1. The vector holds floats before the division, so
// 46 becomes about 0.18 and not the 0 an integer division would give.
vec3 Rgb(int r, int g, int b) {
    return vec3(r, g, b) / 255.0f;
}

// 0 full, 1 far, 2 tiny.
using Shape = std::function<void(MeshBuilder&, int lod)>;

// One model in three details, the full one knowing its lighter versions.
void Add(ModelLibrary& library, const std::string& name, const Shape& shape) {
    // Models are linked by index, so the indices are gathered here and joined after the loop, once
    // the lighter versions exist.
    int index[3] = {-1, -1, -1};
    const char* suffixes[3] = {"", kFarSuffix, kTinySuffix};
    const float detail[3] = {1.0f, 0.6f, 0.35f};
    for (int lod = 0; lod < 3; ++lod) {
        // Detail falls in two ways at once: the builder gets a factor (1, 0.6 or 0.35) and the
        // shape function gets the level, from which it picks its own parts and segment counts.
        MeshBuilder b(detail[lod]);
        shape(b, lod);
        Model& model = library.AddModel(name + suffixes[lod]);
        model.parts.push_back({library.AddMesh(b.Take()), vec3(0.0f), PartMotion::Static});
        library.Finish(model);
        index[lod] = library.Find(name + suffixes[lod]);
    }
    // Only the full model points to its lighter versions; the @far and @tiny models get no links
    // of their own here.
    Model& full = library.Edit(index[0]);
    full.far = index[1];
    full.tiny = index[2];
    // Plants and rocks are still and plain: their simplest shape does from a few dozen pixels.
    full.tinyBelowPixels = 40.0f;
}

// One ellipsoid of leaves: its centre in model space and its half-extent along each axis.
struct Crown {
    vec3 center;
    vec3 radii;
};

// Leaf masses lit from above: each cluster darker at its foot, the upper ones lighter,
// so a crown reads as foliage with depth rather than one flat ball.
void Leaves(MeshBuilder& b, int lod, const std::vector<Crown>& crowns, const vec3& dark, const vec3& light) {
    // The middle level keeps the first three clusters, so callers list the ones that matter most
    // to the outline first. The list must not be empty: the tiny level draws one mass sized from
    // the first entry.
    const int count = lod == 0   ? static_cast<int>(crowns.size())
                      : lod == 1 ? std::min<int>(3, crowns.size())
                                 : 1;
    // The height range is taken over the whole list, even when fewer clusters are drawn, so a
    // cluster keeps its colour between the full and middle levels.
    float top = 0.0f, bottom = 1e9f;
    for (const Crown& c : crowns) {
        top = std::max(top, c.center.y);
        bottom = std::min(bottom, c.center.y);
    }
    for (int i = 0; i < count; ++i) {
        Crown c = crowns[static_cast<std::size_t>(i)];
        if (lod == 2) {
            // One mass holding the whole crown.
            c.center = vec3(0.0f, (top + bottom) * 0.5f + 0.2f, 0.0f);
            // Grown by a quarter to stand in for the clusters left out. For the 7-unit broadleaf,
            // centres run from 4.4 to 6.2, so the single mass sits at 5.5 with radii 2.875, 2.25,
            // 2.875.
            c.radii = crowns[0].radii * 1.25f;
        }
        // Place of the cluster in the height range, 0 lowest and 1 highest. With a single cluster,
        // or all at one height, the range is zero and 0.5 avoids the division.
        const float t = top > bottom ? (c.center.y - bottom) / (top - bottom) : 0.5f;
        const int rings = lod == 0 ? 4 : 2;
        const int segments = lod == 0 ? 7 : lod == 1 ? 6 : 5;
        // The blend stays between 0.25 and 0.85, so neither end colour appears pure. In the 7-unit
        // broadleaf the cluster at 4.6 gets t = 0.11 and a blend of 0.32, the one at 6.2 gets
        // 0.85.
        b.Sphere(c.center, c.radii, rings, segments, glm::mix(dark, light, 0.25f + 0.6f * t));
        if (lod == 0) {
            // A shaded underside.
            b.Sphere(c.center - vec3(0.0f, c.radii.y * 0.35f, 0.0f), c.radii * vec3(0.9f, 0.55f, 0.9f), 2, 6,
                     dark * 0.8f);
        }
    }
}

// A tapering trunk from just under the ground to `top`, which may lean sideways.
void Trunk(MeshBuilder& b, int lod, const vec3& top, float radius, const vec3& bark) {
    if (lod == 2) {
        // An upright box halfway along the lean. Its width of 1.6 radii is the mean diameter of
        // the tapered trunk, which narrows from 2 radii to 1.2.
        b.Box(vec3(top.x * 0.5f, top.y * 0.5f, top.z * 0.5f), vec3(radius * 1.6f, top.y, radius * 1.6f),
              bark);
        return;
    }
    // Starts 0.2 below the origin so the foot stays buried where the ground slopes.
    b.Limb(vec3(0.0f, -0.2f, 0.0f), top, radius, radius * 0.6f, lod == 0 ? 7 : 4, bark);
}

void Broadleaf(MeshBuilder& b, int lod, const vec3& dark, const vec3& light, const vec3& bark, float height) {
    const float s = height / 7.0f;
    Trunk(b, lod, vec3(0.0f, 3.4f * s, 0.0f), 0.3f * s, bark);
    if (lod == 0) {
        // Two branches leave the trunk below its top and end inside the first leaf cluster, so
        // their tips stay hidden. The lighter levels do without them.
        b.Limb(vec3(0.0f, 2.6f * s, 0.0f), vec3(1.2f * s, 4.0f * s, 0.3f * s), 0.12f * s, 0.06f * s, 5, bark);
        b.Limb(vec3(0.0f, 2.9f * s, 0.0f), vec3(-1.0f * s, 4.3f * s, -0.5f * s), 0.11f * s, 0.05f * s, 5,
               bark);
    }
    Leaves(b, lod,
           {{vec3(0.0f, 4.6f, 0.0f) * s, vec3(2.3f, 1.8f, 2.3f) * s},
            {vec3(1.1f, 5.4f, 0.4f) * s, vec3(1.5f, 1.3f, 1.5f) * s},
            {vec3(-1.0f, 5.2f, -0.6f) * s, vec3(1.5f, 1.2f, 1.4f) * s},
            {vec3(0.2f, 6.2f, -0.1f) * s, vec3(1.3f, 1.0f, 1.3f) * s},
            {vec3(-0.4f, 4.4f, 1.2f) * s, vec3(1.3f, 1.1f, 1.2f) * s}},
           dark, light);
}

void Conifer(MeshBuilder& b, int lod) {
    const vec3 bark = Rgb(84, 58, 40);
    Trunk(b, lod, vec3(0.0f, 2.2f, 0.0f), 0.22f, bark);
    // Stacked cones, narrowing and lightening upward. At full detail the bases climb from 1.2 to
    // 5.8 while the radius shrinks from 2.3 to 0.9. The lowest cone's tip, at 4.6, lies well above
    // the second base at 2.73, so no trunk shows between them.
    const int tiers = lod == 0 ? 4 : lod == 1 ? 3 : 1;
    const int segments = lod == 0 ? 9 : lod == 1 ? 7 : 5;
    for (int i = 0; i < tiers; ++i) {
        // A single tier is handled apart because tiers - 1 would be zero here; it becomes one tall
        // cone with sizes of its own.
        const float k = tiers == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(tiers - 1);
        const float y = tiers == 1 ? 1.2f : 1.2f + k * 4.6f;
        const float height = tiers == 1 ? 8.0f : 3.4f - k * 1.0f;
        const float radius = tiers == 1 ? 2.1f : 2.3f - k * 1.4f;
        b.Cone(vec3(0.0f, y, 0.0f), height, radius, segments, glm::mix(Rgb(30, 70, 44), Rgb(50, 100, 58), k));
    }
}

void Acacia(MeshBuilder& b, int lod) {
    const vec3 bark = Rgb(92, 72, 50);
    if (lod == 2) {
        // One upright post replaces the leaning stem and its forks. It ends at 3.2, short of the
        // canopy's underside at 3.7 on the axis.
        b.Box(vec3(0.3f, 1.6f, 0.0f), vec3(0.3f, 3.2f, 0.3f), bark);
    } else {
        b.Limb(vec3(0.0f, -0.2f, 0.0f), vec3(0.5f, 2.8f, 0.0f), 0.2f, 0.13f, lod == 0 ? 6 : 5, bark);
        // The branches fork from the stem's end at (0.5, 2.8, 0) and finish at heights of 3.9 to
        // 4.1, inside the flat main canopy, which spans 3.7 to 4.7. Moving the fork means moving
        // the stem's end with it.
        b.Limb(vec3(0.5f, 2.8f, 0.0f), vec3(1.8f, 3.9f, 0.5f), 0.12f, 0.06f, 5, bark);
        b.Limb(vec3(0.5f, 2.8f, 0.0f), vec3(-1.0f, 4.0f, -0.4f), 0.12f, 0.06f, 5, bark);
        if (lod == 0) b.Limb(vec3(0.5f, 2.8f, 0.0f), vec3(0.6f, 4.1f, 1.4f), 0.1f, 0.05f, 4, bark);
    }
    const vec3 dark = Rgb(70, 98, 40), light = Rgb(118, 140, 62);
    const int segments = lod == 0 ? 10 : lod == 1 ? 8 : 6;
    b.Sphere(vec3(0.4f, 4.2f, 0.1f), vec3(3.2f, 0.5f, 2.8f), 3, segments, glm::mix(dark, light, 0.4f));
    if (lod < 2) b.Sphere(vec3(0.6f, 4.6f, 0.0f), vec3(2.2f, 0.35f, 2.0f), 2, segments, light);
    // A darker disc low in the canopy, from 3.7 to 4.2, shades it as seen from beneath.
    if (lod == 0) b.Sphere(vec3(0.4f, 3.95f, 0.1f), vec3(3.0f, 0.25f, 2.6f), 2, segments, dark * 0.75f);
}

void Willow(MeshBuilder& b, int lod) {
    const vec3 bark = Rgb(90, 78, 60);
    Trunk(b, lod, vec3(0.2f, 3.0f, 0.0f), 0.32f, bark);
    const vec3 dark = Rgb(76, 106, 54), light = Rgb(140, 164, 84);
    // The dome comes first and the hanging masses after it; these are taller than wide and reach
    // down to between 1.2 and 1.4. The middle level keeps the dome and two of them. As the lowest
    // centres get the darkest tone, the hanging foliage reads as shaded below the light top.
    Leaves(b, lod,
           {{vec3(0.0f, 4.0f, 0.0f), vec3(2.6f, 1.6f, 2.6f)},
            {vec3(1.6f, 3.2f, 0.6f), vec3(1.0f, 1.8f, 1.0f)},
            {vec3(-1.5f, 3.1f, -0.4f), vec3(1.0f, 1.9f, 1.0f)},
            {vec3(0.3f, 3.0f, 1.7f), vec3(1.0f, 1.7f, 0.9f)},
            {vec3(0.0f, 5.0f, 0.0f), vec3(1.7f, 1.1f, 1.7f)}},
           dark, light);
}

void Shrub(MeshBuilder& b, int lod, const vec3& dark, const vec3& light) {
    const int segments = lod == 0 ? 7 : 5;
    const int rings = lod == 0 ? 3 : 2;
    // All three masses dip below the ground (this one to -0.15), so the shrub has no visible gap
    // beneath it.
    b.Sphere(vec3(0.0f, 0.5f, 0.0f), vec3(1.0f, 0.65f, 0.9f), rings, segments, glm::mix(dark, light, 0.35f));
    if (lod < 2) b.Sphere(vec3(0.55f, 0.4f, 0.3f), vec3(0.65f, 0.5f, 0.6f), rings, segments, light);
    if (lod == 0) b.Sphere(vec3(-0.5f, 0.35f, -0.25f), vec3(0.6f, 0.45f, 0.55f), rings, segments, dark);
}

void Tuft(MeshBuilder& b, const vec3& at, float size, const vec3& base, const vec3& tipColor) {
    for (int i = 0; i < 4; ++i) {
        // Four blades 1.6 radians apart go almost exactly once round. The position terms turn
        // tufts differently from place to place without random numbers.
        const float a = static_cast<float>(i) * 1.6f + at.x * 1.3f + at.z;
        const vec3 dir(std::cos(a), 0.0f, std::sin(a));
        const vec3 side(-dir.z, 0.0f, dir.x);
        // The tip leans 0.22 outward and stands 0.6 high, times the size. `side` is at right
        // angles to the lean, so the blade shows its flat face along it.
        const vec3 tip = at + dir * 0.22f * size + vec3(0, 0.6f * size, 0);
        const vec3 color = glm::mix(base, tipColor, static_cast<float>(i) / 3.0f);
        b.Triangle(at - side * 0.08f * size, at + side * 0.08f * size, tip, color);
        // The same triangle wound the other way, so the blade is visible from both sides when back
        // faces are culled.
        b.Triangle(at + side * 0.08f * size, at - side * 0.08f * size, tip, color);
    }
}

void GrassPatch(MeshBuilder& b, int lod, const vec3& base, const vec3& tip) {
    const int tufts = lod == 0 ? 60 : lod == 1 ? 24 : 8;
    for (int i = 0; i < tufts; ++i) {
        // Steps of the golden angle (about 137.5 degrees) with a radius growing as a square root
        // spread the tufts evenly over the disc, without rows or a crowded centre. At full detail
        // tuft 0 is in the middle, tuft 1 at 1.23 and tuft 59 at 9.42.
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 9.5f * std::sqrt(static_cast<float>(i) / static_cast<float>(tufts));
        // The fraction of the angle serves as a repeatable variation: sizes run from 0.7 to just
        // under 1.2, and tuft 1, with fraction 0.4, gets 0.9. The lighter levels enlarge their
        // fewer tufts by 1.4 to keep the patch looking covered.
        Tuft(b, vec3(std::cos(a) * r, 0.0f, std::sin(a) * r),
             (0.7f + 0.5f * std::fmod(a, 1.0f)) * (lod == 0 ? 1.0f : 1.4f), base, tip);
    }
}

}  // namespace

// The shapes capture local colours by reference. That holds because Add calls them before it
// returns; a shape kept for later would refer to colours that are gone.
void BuildLandscapeModels(ModelLibrary& library) {
    const vec3 bark = Rgb(88, 64, 44);
    Add(library, "broadleaf",
        [&](MeshBuilder& b, int lod) { Broadleaf(b, lod, Rgb(46, 92, 40), Rgb(98, 150, 62), bark, 7.5f); });
    Add(library, "autumn_tree",
        [&](MeshBuilder& b, int lod) { Broadleaf(b, lod, Rgb(150, 64, 30), Rgb(226, 136, 48), bark, 7.0f); });
    Add(library, "golden_tree", [&](MeshBuilder& b, int lod) {
        // Passes a pale trunk colour in place of the shared bark.
        Broadleaf(b, lod, Rgb(176, 132, 34), Rgb(240, 200, 74), Rgb(210, 204, 190), 8.0f);
    });
    Add(library, "conifer", Conifer);
    Add(library, "acacia_tree", Acacia);
    Add(library, "thorn_bush_tree", [&](MeshBuilder& b, int lod) {
        const vec3 wood = Rgb(104, 84, 60);
        if (lod < 2) {
            b.Limb(vec3(0.0f), vec3(0.4f, 1.8f, 0.2f), 0.1f, 0.06f, 5, wood);
            b.Limb(vec3(0.0f), vec3(-0.5f, 1.7f, -0.1f), 0.09f, 0.05f, 5, wood);
        } else {
            b.Box(vec3(0.0f, 0.9f, 0.0f), vec3(0.2f, 1.8f, 0.2f), wood);
        }
        // The crown's underside is at 1.5 on the axis, below the stem ends at 1.7 and 1.8, so the
        // stems run up into it.
        b.Sphere(vec3(0.0f, 2.1f, 0.0f), vec3(1.6f, 0.6f, 1.5f), lod == 0 ? 3 : 2, lod == 0 ? 8 : 5,
                 Rgb(110, 120, 60));
    });
    Add(library, "willow", Willow);
    Add(library, "shrub", [](MeshBuilder& b, int lod) { Shrub(b, lod, Rgb(48, 88, 40), Rgb(86, 128, 56)); });
    Add(library, "thorn_shrub",
        [](MeshBuilder& b, int lod) { Shrub(b, lod, Rgb(98, 100, 54), Rgb(140, 136, 76)); });
    Add(library, "autumn_shrub",
        [](MeshBuilder& b, int lod) { Shrub(b, lod, Rgb(120, 58, 30), Rgb(190, 110, 44)); });
    Add(library, "boulder", [](MeshBuilder& b, int lod) {
        const int rings = lod == 0 ? 3 : 2, segments = lod == 0 ? 7 : 5;
        // The stones are sunk into the ground, this one by 0.25, so they look embedded.
        b.Sphere(vec3(0.0f, 0.5f, 0.0f), vec3(1.0f, 0.75f, 0.85f), rings, segments, Rgb(126, 122, 114));
        if (lod < 2)
            b.Sphere(vec3(0.6f, 0.3f, 0.45f), vec3(0.6f, 0.45f, 0.5f), rings, segments, Rgb(108, 104, 98));
        if (lod == 0) b.Sphere(vec3(-0.5f, 0.25f, -0.4f), vec3(0.45f, 0.35f, 0.4f), 2, 5, Rgb(140, 136, 126));
    });
    Add(library, "fallen_log", [](MeshBuilder& b, int lod) {
        const vec3 wood = Rgb(96, 70, 46), cut = Rgb(184, 150, 104);
        b.Limb(vec3(0.0f, 0.3f, -2.0f), vec3(0.0f, 0.28f, 2.0f), 0.32f, 0.26f, lod == 0 ? 8 : 5, wood);
        if (lod == 0) {
            b.Cylinder(vec3(0.0f, 0.3f, 2.0f), 0.02f, 0.26f, 0.26f, 8, cut);
            b.Limb(vec3(0.0f, 0.4f, 0.6f), vec3(0.7f, 0.9f, 1.0f), 0.09f, 0.04f, 4, wood);
        }
    });
    Add(library, "termite_mound", [](MeshBuilder& b, int lod) {
        const vec3 clay = Rgb(176, 118, 72);
        // Tapers from a radius of 0.8 at the ground to 0.15 at 2.4; the smaller spire and the low
        // skirt are dropped as detail falls.
        b.Cylinder(vec3(0.0f), 2.4f, 0.8f, 0.15f, lod == 0 ? 8 : 5, clay);
        if (lod < 2) b.Cylinder(vec3(0.45f, 0.0f, 0.2f), 1.5f, 0.45f, 0.1f, 6, clay * 0.9f);
        if (lod == 0) b.Sphere(vec3(0.0f, 0.2f, 0.0f), vec3(1.0f, 0.4f, 1.0f), 2, 7, clay * 0.85f);
    });
    Add(library, "reeds", [](MeshBuilder& b, int lod) {
        const int blades = lod == 0 ? 14 : lod == 1 ? 7 : 3;
        for (int i = 0; i < blades; ++i) {
            // Spread by the same golden-angle rule as the grass, within a radius of 0.45. The
            // fraction of the angle varies both height, from 1.6 to under 2.0, and colour.
            const float a = static_cast<float>(i) * 2.39996f;
            const float r = 0.45f * std::sqrt(static_cast<float>(i) / static_cast<float>(blades));
            const vec3 at(std::cos(a) * r, 0.0f, std::sin(a) * r);
            const vec3 side(-std::sin(a) * 0.05f, 0.0f, std::cos(a) * 0.05f);
            const vec3 tip =
                at + vec3(std::cos(a) * 0.2f, 1.6f + 0.4f * std::fmod(a, 1.0f), std::sin(a) * 0.2f);
            const vec3 color = glm::mix(Rgb(84, 110, 50), Rgb(150, 150, 84), std::fmod(a, 1.0f));
            b.Triangle(at - side, at + side, tip, color);
            b.Triangle(at + side, at - side, tip, color);
            // Every fourth blade carries a seed head, which makes four of the fourteen. It fills
            // the stretch from 0.45 to 0.2 below the tip, leaving the point of the blade free
            // above it.
            if (lod == 0 && i % 4 == 0)
                b.Cylinder(tip - vec3(0.0f, 0.45f, 0.0f), 0.25f, 0.05f, 0.05f, 4, Rgb(92, 60, 36));
        }
    });
    Add(library, "dryGrassPatch",
        [](MeshBuilder& b, int lod) { GrassPatch(b, lod, Rgb(150, 134, 70), Rgb(206, 186, 112)); });
    Add(library, "hunter_hide", [](MeshBuilder& b, int lod) {
        // Poles and a rail just under the hunter's eye, with brush woven below it.
        const vec3 pole = Rgb(110, 84, 56), brush = Rgb(86, 104, 52), dry = Rgb(140, 124, 72);
        for (float x : {-1.2f, 1.2f}) b.Box(vec3(x, 0.6f, 0.9f), vec3(0.1f, 1.2f, 0.1f), pole);
        b.Box(vec3(0.0f, 1.08f, 0.9f), vec3(2.5f, 0.08f, 0.08f), pole);
        // The lighter levels are just the two posts and the rail.
        if (lod > 0) return;
        for (int i = 0; i < 9; ++i) {
            const float x = -1.1f + 0.275f * static_cast<float>(i);
            // Bundles 0.26 wide at steps of 0.275 leave narrow slits. Heights cycle through 0.84,
            // 0.92 and 1.0 about a fixed centre, so the tops reach at most 0.92 and stay clear of
            // the rail's underside at 1.04.
            b.Box(vec3(x, 0.42f, 0.92f), vec3(0.26f, 0.84f + 0.08f * static_cast<float>(i % 3), 0.12f),
                  i % 2 == 0 ? brush : dry);
        }
    });
}

}  // namespace ws::front
