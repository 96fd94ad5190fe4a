/*
 * Builds the game's models out of boxes, spheres, cones and limbs, and keeps them as a list of
 * meshes plus a list of models whose parts name a mesh by index, with a pivot and a kind of
 * motion. The constructor runs a factory at full detail, adds the mission, weapon and landscape
 * models, then builds the animals twice more, coarser, and links each full animal to its coarse
 * versions by index. A model is filled in a fixed order: add it, push its parts, then finish it,
 * which measures its radius from those parts. When a model is posed, PartTransform gives each
 * part's matrix from the gait and head values, and FallTransform tips the whole body over.
 */
#include "front/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "front/AnimalRows.h"
#include "front/models/LandscapeModels.h"
#include "front/models/MissionModels.h"
#include "front/models/WeaponModels.h"

namespace ws::front {
namespace {

using glm::vec3;

// Channels run from 0 to 255 and come out as 0 to 1, so 255 gives 1.0. Nothing is clamped.
vec3 Rgb(int r, int g, int b) {
    return vec3(r, g, b) / 255.0f;
}

const vec3 kHoof = Rgb(40, 34, 30);
const vec3 kIvory = Rgb(236, 230, 210);
const vec3 kBlack = Rgb(22, 22, 24);
const vec3 kWhite = Rgb(235, 235, 230);

// A positive angle turns +y towards +z and +z towards -y. So a hanging leg swings its foot
// backwards and a head facing +z dips.
glm::mat4 RotX(float radians) {
    return glm::rotate(glm::mat4(1.0f), radians, vec3(1, 0, 0));
}

// The shared shape of the four-legged animals; each species adds its details
// through the head and body callbacks.
struct Quadruped {
    // Lengths are in metres, with the feet at y = 0 and the nose towards +z. Shaped replaces
    // length, width, thickness and legLength when the species has a row; the other fields keep
    // these defaults unless the species sets them.
    float length = 1.4f;  // body, nose to tail excluded
    float width = 0.45f;
    float thickness = 0.6f;
    float legLength = 0.8f;
    float legRadius = 0.07f;
    vec3 bodyColor = Rgb(120, 100, 80);
    // Not used when striped is set, as the banded body has no separate belly.
    vec3 bellyColor = Rgb(120, 100, 80);
    vec3 legColor = Rgb(100, 84, 66);
    vec3 hoofColor = kHoof;
    bool striped = false;
    // Moves the hips outwards without tilting the legs; 1 adds nothing.
    float legSpread = 1.0f;  // splayed legs for the reptiles
    float tailLength = 0.4f;
    float tailRadius = 0.04f;
    vec3 tailColor = Rgb(100, 84, 66);
    float tailDroop = 0.9f;  // radians below horizontal
    // The usual pivot of the head, inside the upper front of the body so the joint stays hidden.
    // With the defaults it lies at y = 1.052 + 0.15 = 1.202 and z = 0.588.
    vec3 neckBase() const { return vec3(0.0f, BodyY() + thickness * 0.25f, length * 0.42f); }
    // Height of the body's centre. The factor 0.42 is less than half the thickness, so the
    // underside sinks a little below the leg length and covers the hips: the defaults give a
    // centre of 1.052 and an underside of 0.752.
    float BodyY() const { return legLength + thickness * 0.42f; }
};

// Lives only for one building pass. The detail goes into the mesh builders and the suffix into the
// animals' names, so the same species code can run several times on one library without its names
// clashing.
class Factory {
  public:
    // A far factory builds the animals again with half the round detail, under
    // the name with kFarSuffix.
    Factory(ModelLibrary& library, bool far)
        : lib_(library), detail_(far ? 0.5f : 1.0f), suffix_(far ? kFarSuffix : "") {}
    // A tiny factory builds them with the least round detail, under kTinySuffix.
    Factory(ModelLibrary& library, float detail, const char* suffix)
        : lib_(library), detail_(detail), suffix_(suffix) {}

    // RowAnimals has to come after the hand-made species: it skips names already in the library,
    // and run first it would put a plain animal under each of their names.
    void BuildAnimals() {
        Deer();
        Elephant();
        Rhino();
        Zebra();
        Lion();
        Alligator();
        Hippo();
        Boar();
        GenericAnimal();
        RowAnimals();
        Soldier();
    }

    void BuildAll() {
        Primitives();
        Scenery();
        BuildAnimals();
        Car();
        Rifle();
    }

  private:
    // Moves the builder's geometry into the library and returns its mesh index. Primitives and
    // Scenery go on using one builder for model after model, so they rely on Take leaving it
    // empty.
    int Mesh(MeshBuilder& b, bool textured = false) { return lib_.AddMesh(b.Take(textured)); }
    // True for the tiny pass as well, since its detail of 0.25 is also below 1.
    bool Far() const { return detail_ < 1.0f; }

    // A model of one part that never moves. The name is used as given, without the suffix, so this
    // suits models built in the full pass only; in a second pass they would take over the same
    // names.
    Model& Simple(const std::string& name, MeshBuilder& b, bool textured = false) {
        Model& model = lib_.AddModel(name);
        model.parts.push_back({Mesh(b, textured), vec3(0.0f), PartMotion::Static});
        lib_.Finish(model);
        return model;
    }

    void Primitives() {
        MeshBuilder b(detail_);
        b.Box(vec3(0), vec3(1), vec3(1));
        Simple("cube", b);
        b.Sphere(vec3(0), vec3(0.5f), 6, 10, vec3(1));
        Simple("sphere", b);
        b.Cylinder(vec3(0, -1, 0), 2.0f, 0.5f, 0.5f, 10, vec3(1));
        Simple("cylinder", b);
        // The half spheres' centres sit on the ends of the cylinder at y = -0.5 and 0.5, so with a
        // radius of 0.5 the capsule is 2 high and 1 across.
        b.Cylinder(vec3(0, -0.5f, 0), 1.0f, 0.5f, 0.5f, 10, vec3(1));
        b.Sphere(vec3(0, 0.5f, 0), vec3(0.5f), 4, 10, vec3(1));
        b.Sphere(vec3(0, -0.5f, 0), vec3(0.5f), 4, 10, vec3(1));
        Simple("capsule", b);
        b.Plane(vec3(0), glm::vec2(10.0f), 4, 2.5f, vec3(1));
        Simple("plane", b, true);
        b.Plane(vec3(0), glm::vec2(1.0f), 1, 1.0f, vec3(1));
        Simple("quad", b, true);
    }

    void Scenery() {
        MeshBuilder b(detail_);
        // Ground and water: unit squares meant to be scaled by their objects (a 400 x 1 x 400
        // scale is a 400 m field). The grass texture repeats 50 times across, so about every
        // 8 m on such a field, and scrolls with the material's "_MainTex" offset.
        b.Plane(vec3(0), glm::vec2(1.0f), 24, 1.0f / 50.0f, Rgb(104, 134, 62));
        Simple("ground", b, true);
        b.Plane(vec3(0), glm::vec2(1.0f), 8, 1.0f / 10.0f, Rgb(60, 110, 150));
        Simple("water", b, true);

        // Broadleaf tree, about 6 m.
        b.Limb(vec3(0), vec3(0, 3.2f, 0), 0.22f, 0.14f, 7, Rgb(96, 68, 44));
        b.Sphere(vec3(0, 3.9f, 0), vec3(1.9f, 1.5f, 1.9f), 4, 7, Rgb(64, 120, 50));
        b.Sphere(vec3(0.8f, 4.8f, 0.3f), vec3(1.2f, 1.0f, 1.2f), 3, 6, Rgb(78, 136, 58));
        Simple("tree", b);
        // Pine, about 8 m.
        b.Limb(vec3(0), vec3(0, 2.0f, 0), 0.2f, 0.15f, 6, Rgb(90, 62, 40));
        for (int i = 0; i < 3; ++i) {
            // The tiers start at 1.4, 3.1 and 4.8 and are 3.0, 2.6 and 2.2 high, so each begins
            // inside the one below and no gap shows. The trunk ends at 2.0, hidden in the lowest
            // tier.
            const float y = 1.4f + static_cast<float>(i) * 1.7f;
            b.Cone(vec3(0, y, 0), 3.0f - static_cast<float>(i) * 0.4f, 1.8f - static_cast<float>(i) * 0.45f,
                   8, Rgb(40, 92 + i * 10, 52));
        }
        Simple("pine", b);
        // Acacia of the savanna: a flat crown on a leaning trunk.
        b.Limb(vec3(0), vec3(0.5f, 3.0f, 0), 0.18f, 0.12f, 6, Rgb(100, 78, 52));
        // Both branches start exactly where the trunk ends, so a change to the trunk's top has to
        // be made in all three limbs.
        b.Limb(vec3(0.5f, 3.0f, 0), vec3(1.4f, 3.8f, 0.4f), 0.11f, 0.07f, 5, Rgb(100, 78, 52));
        b.Limb(vec3(0.5f, 3.0f, 0), vec3(-0.6f, 3.9f, -0.3f), 0.11f, 0.07f, 5, Rgb(100, 78, 52));
        b.Sphere(vec3(0.4f, 4.1f, 0), vec3(2.8f, 0.45f, 2.4f), 3, 9, Rgb(92, 128, 56));
        Simple("acacia", b);
        b.Sphere(vec3(0, 0.5f, 0), vec3(1.0f, 0.7f, 0.85f), 3, 6, Rgb(128, 124, 116));
        b.Sphere(vec3(0.6f, 0.3f, 0.4f), vec3(0.6f, 0.45f, 0.5f), 3, 5, Rgb(112, 108, 102));
        Simple("rock", b);
        b.Sphere(vec3(0, 0.45f, 0), vec3(0.9f, 0.6f, 0.9f), 3, 6, Rgb(70, 112, 48));
        b.Sphere(vec3(0.5f, 0.35f, 0.3f), vec3(0.6f, 0.45f, 0.6f), 3, 5, Rgb(82, 124, 54));
        Simple("bush", b);
        GrassTuft(b, vec3(0), 1.0f);
        Simple("grass", b);
        // A 20 m patch of tufts merged into one mesh: one draw for a meadow.
        for (int i = 0; i < 60; ++i) {
            // Steps of the golden angle with a square-root radius spread the tufts evenly over the
            // disc, with no rows and no crowding in the middle. Tuft 15 lies at 9.5 * 0.5 = 4.75 m
            // and the last at about 9.42 m, which leaves room for its blades inside the 10 m
            // radius.
            const float a = static_cast<float>(i) * 2.39996f;
            const float r = 9.5f * std::sqrt(static_cast<float>(i) / 60.0f);
            // The size comes from the fraction of the angle, so it varies from 0.7 to just under
            // 1.2 but is the same on each run: tuft 1 gets 0.7 + 0.5 * 0.4 = 0.9.
            GrassTuft(b, vec3(std::cos(a) * r, 0.0f, std::sin(a) * r), 0.7f + 0.5f * std::fmod(a, 1.0f));
        }
        Simple("grassPatch", b);
        // Fence segment, 3 m.
        b.Box(vec3(-1.4f, 0.6f, 0), vec3(0.12f, 1.2f, 0.12f), Rgb(110, 82, 54));
        b.Box(vec3(1.4f, 0.6f, 0), vec3(0.12f, 1.2f, 0.12f), Rgb(110, 82, 54));
        b.Box(vec3(0, 0.9f, 0), vec3(3.0f, 0.1f, 0.06f), Rgb(126, 96, 64));
        b.Box(vec3(0, 0.5f, 0), vec3(3.0f, 0.1f, 0.06f), Rgb(126, 96, 64));
        Simple("fence", b);
        b.Limb(vec3(0), vec3(0, 0, 0.6f), 0.02f, 0.015f, 5, Rgb(200, 170, 60));
        Simple("bullet", b);
        // Hut, 4 m.
        b.Box(vec3(0, 1.2f, 0), vec3(4.0f, 2.4f, 3.5f), Rgb(160, 130, 96));
        // Four sides make the cone a pyramid, which serves as the roof on top of the 2.4 m walls.
        b.Cone(vec3(0, 2.4f, 0), 1.8f, 3.2f, 4, Rgb(120, 80, 50));
        Simple("house", b);
    }

    static void GrassTuft(MeshBuilder& b, const vec3& at, float size) {
        for (int i = 0; i < 4; ++i) {
            // The blades stand 1.6 radians apart, about a quarter turn. Adding the position's x
            // turns each tuft differently, so a patch does not repeat one pattern.
            const float a = static_cast<float>(i) * 1.6f + at.x;
            const vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // The blade's direction turned a quarter circle in the ground plane, so the base of
            // the blade lies across its lean. At size 1 a blade is 0.16 wide, 0.55 high and leans
            // out by 0.25.
            const vec3 side(-dir.z, 0.0f, dir.x);
            const vec3 tip = at + dir * 0.25f * size + vec3(0, 0.55f * size, 0);
            const vec3 color = Rgb(96 + i * 8, 140 + i * 6, 56);
            // Both faces, so a blade is seen from everywhere with culling on.
            b.Triangle(at - side * 0.08f * size, at + side * 0.08f * size, tip, color);
            b.Triangle(at + side * 0.08f * size, at - side * 0.08f * size, tip, color);
        }
    }

    // Body, legs and tail; returns the model so the species can add its head.
    Model& Body(const std::string& name, const Quadruped& q, MeshBuilder& body) {
        // The builder passed in may already hold extras such as a hump or ridges; they join the
        // body's mesh and stay still with it. Parts go in as body, four legs, then the tail if
        // there is one, and Lion depends on the tail being last. The model has no radius until
        // Head finishes it.
        Model& model = lib_.AddModel(name + suffix_);
        model.animal = true;
        model.legLength = q.legLength;
        model.bodyHalfWidth = q.width * 0.5f;
        const float y = q.BodyY();
        if (q.striped) {
            // The banded sphere is built upright and laid along the body: its y axis turns to z.
            // That is why the length is given as the middle radius and the thickness as the last
            // one.
            body.SetTransform(glm::translate(glm::mat4(1.0f), vec3(0, y, 0)) * RotX(glm::half_pi<float>()));
            body.BandedSphere(vec3(0), vec3(q.width * 0.5f, q.length * 0.5f, q.thickness * 0.5f), 13, 8,
                              q.bodyColor, kBlack);
            body.SetTransform(glm::mat4(1.0f));
        } else {
            body.Sphere(vec3(0, y, 0), vec3(q.width * 0.5f, q.thickness * 0.5f, q.length * 0.5f), 5, 8,
                        q.bodyColor);
            // The belly is shorter and narrower than the body and sits lower. It reaches 0.54 of
            // the thickness below the centre where the body reaches 0.5, so its colour shows
            // underneath while its top stays hidden inside.
            body.Sphere(vec3(0, y - q.thickness * 0.12f, 0),
                        vec3(q.width * 0.46f, q.thickness * 0.42f, q.length * 0.4f), 4, 8, q.bellyColor);
        }
        model.parts.push_back({Mesh(body), vec3(0), PartMotion::Static});

        MeshBuilder leg(detail_);
        // The hip lies above the leg length, inside the body, so a swinging leg does not come
        // loose. With the defaults it is at 0.8 + 0.12 = 0.92.
        const float legTop = q.legLength + q.thickness * 0.2f;
        // The leg is built downwards from the origin, because PartTransform turns a part about its
        // mesh's origin before moving it to the pivot. Built from the ground up, it would swing
        // about the foot.
        leg.Limb(vec3(0), vec3(0, -legTop + 0.06f, 0), q.legRadius * 1.3f, q.legRadius * 0.8f, 6, q.legColor);
        // From far away the small details go: hooves, leg stripes, teeth, ridges.
        if (!Far()) {
            // The hoof's centre is 0.04 above the ground and its height is 0.08, so the sole rests
            // at y = 0 once the leg is moved up to legTop. The limb ends at 0.06, inside the hoof.
            leg.Box(vec3(0, -legTop + 0.04f, 0.02f), vec3(q.legRadius * 2.0f, 0.08f, q.legRadius * 2.4f),
                    q.hoofColor);
        }
        if (q.striped && !Far()) {
            for (int i = 1; i < 4; ++i) {
                leg.Box(vec3(0, -legTop * static_cast<float>(i) / 4.5f, 0),
                        vec3(q.legRadius * 2.3f, 0.05f, q.legRadius * 2.3f), kBlack);
            }
        }
        // The four legs share this one mesh and differ only in pivot and motion. A change to it
        // shows on all of them.
        const int legMesh = Mesh(leg);
        // Keeps the leg's thickness inside the body's side: the defaults give 0.225 - 0.105 =
        // 0.12. The last term is zero at a spread of 1 and moves the hips out by 0.24 of the width
        // for the alligator's 1.6.
        const float x = q.width * 0.5f - q.legRadius * 1.5f + (q.legSpread - 1.0f) * q.width * 0.4f;
        const float zFront = q.length * 0.34f, zBack = -q.length * 0.34f;
        model.parts.push_back({legMesh, vec3(-x, legTop, zFront), PartMotion::LegFrontLeft});
        model.parts.push_back({legMesh, vec3(x, legTop, zFront), PartMotion::LegFrontRight});
        model.parts.push_back({legMesh, vec3(-x, legTop, zBack), PartMotion::LegBackLeft});
        model.parts.push_back({legMesh, vec3(x, legTop, zBack), PartMotion::LegBackRight});

        if (q.tailLength > 0.0f) {
            MeshBuilder tail(detail_);
            // The droop is measured down from straight back, so 0 points the tail along -z and a
            // quarter turn lets it hang. The defaults end 0.31 below and 0.25 behind the root.
            const vec3 end(0, -std::sin(q.tailDroop) * q.tailLength, -std::cos(q.tailDroop) * q.tailLength);
            tail.Limb(vec3(0), end, q.tailRadius, q.tailRadius * 0.4f, 5, q.tailColor);
            model.parts.push_back(
                {Mesh(tail), vec3(0, y + q.thickness * 0.2f, -q.length * 0.47f), PartMotion::Tail});
        }
        return model;
    }

    // The last step for the four-legged animals. The head's geometry is relative to the pivot, so
    // it nods and turns at the neck. Finish belongs here because the radius must count the head
    // along with the parts from Body.
    void Head(Model& model, const vec3& pivot, MeshBuilder& head) {
        model.parts.push_back({Mesh(head), pivot, PartMotion::Head});
        lib_.Finish(model);
    }

    void Deer() {
        // Shaped sets the proportions and what follows sets only looks, the same pattern in each
        // species below. The name given here must match the one given to Body, or the model would
        // be registered under one name with the proportions of another.
        Quadruped q = Shaped("deer");
        q.legRadius = 0.055f;
        q.bodyColor = Rgb(150, 96, 54);
        q.bellyColor = Rgb(214, 190, 160);
        q.legColor = Rgb(132, 86, 50);
        q.tailLength = 0.18f;
        q.tailRadius = 0.06f;
        q.tailColor = kWhite;
        q.tailDroop = 0.6f;
        MeshBuilder body(detail_);
        Model& model = Body("deer", q, body);
        MeshBuilder h(detail_);
        // Around the neck base: neck rises forward, head at its top.
        h.Limb(vec3(0), vec3(0, 0.55f, 0.25f), 0.11f, 0.08f, 6, q.bodyColor);
        h.Sphere(vec3(0, 0.62f, 0.36f), vec3(0.1f, 0.11f, 0.2f), 4, 6, q.bodyColor);
        h.Box(vec3(0, 0.58f, 0.55f), vec3(0.07f, 0.06f, 0.05f), kBlack);
        h.Cone(vec3(-0.1f, 0.7f, 0.3f), 0.14f, 0.04f, 4, q.bodyColor);
        h.Cone(vec3(0.1f, 0.7f, 0.3f), 0.14f, 0.04f, 4, q.bodyColor);
        const vec3 antler = Rgb(196, 170, 126);
        for (float side : {-1.0f, 1.0f}) {
            const vec3 base(side * 0.06f, 0.72f, 0.32f);
            const vec3 mid = base + vec3(side * 0.22f, 0.3f, -0.06f);
            const vec3 top = mid + vec3(side * 0.1f, 0.28f, -0.04f);
            h.Limb(base, mid, 0.025f, 0.02f, 4, antler);
            h.Limb(mid, top, 0.02f, 0.012f, 4, antler);
            // The tines are a pixel thin from far away, but half the far head's triangles.
            if (Far()) continue;
            h.Limb(mid, mid + vec3(side * -0.02f, 0.2f, 0.14f), 0.018f, 0.01f, 4, antler);
            // This tine starts 40 % of the way up the lower beam. On the +x side that beam runs
            // from height 0.72 to 1.02, so the tine begins at 0.84.
            h.Limb(base + (mid - base) * 0.4f, base + (mid - base) * 0.4f + vec3(0.0f, 0.16f, 0.14f), 0.016f,
                   0.01f, 4, antler);
            h.Limb(top, top + vec3(side * 0.08f, 0.12f, 0.06f), 0.012f, 0.008f, 4, antler);
        }
        Head(model, q.neckBase(), h);
    }

    void Elephant() {
        Quadruped q = Shaped("elephant");
        q.legRadius = 0.26f;
        q.bodyColor = Rgb(128, 126, 128);
        q.bellyColor = Rgb(116, 114, 116);
        q.legColor = Rgb(120, 118, 120);
        q.hoofColor = Rgb(150, 146, 140);
        q.tailLength = 0.9f;
        q.tailRadius = 0.05f;
        q.tailColor = q.bodyColor;
        q.tailDroop = 1.3f;
        MeshBuilder body(detail_);
        Model& model = Body("elephant", q, body);
        MeshBuilder h(detail_);
        const vec3 skin = q.bodyColor;
        h.Sphere(vec3(0, 0.35f, 0.55f), vec3(0.65f, 0.7f, 0.6f), 5, 8, skin);
        // Ears flat against the sides of the head.
        for (float side : {-1.0f, 1.0f}) {
            h.Sphere(vec3(side * 0.72f, 0.3f, 0.35f), vec3(0.1f, 0.75f, 0.6f), 4, 6, Rgb(140, 126, 130));
            h.Limb(vec3(side * 0.3f, -0.05f, 0.9f), vec3(side * 0.35f, -0.25f, 1.7f), 0.08f, 0.02f, 6,
                   kIvory);
        }
        // Trunk hanging from the face and curling forward at the tip.
        vec3 at(0, 0.2f, 1.05f);
        float radius = 0.22f;
        const vec3 steps[] = {vec3(0, -0.5f, 0.15f), vec3(0, -0.5f, 0.05f), vec3(0, -0.45f, 0.05f),
                              vec3(0, -0.3f, 0.15f)};
        for (const vec3& step : steps) {
            // Each piece ends at 0.8 of its starting radius, which is where the next one starts,
            // so the trunk tapers without steps: 0.22, 0.176, 0.141, 0.113 and about 0.09 at the
            // tip.
            h.Limb(at, at + step, radius, radius * 0.8f, 7, skin);
            at += step;
            radius *= 0.8f;
        }
        Head(model, q.neckBase() + vec3(0, 0.1f, 0.2f), h);
    }

    // Appends vertices of one mesh to another.
    static void Append(MeshData& into, const MeshData& from) {
        // Indices count from the start of their own mesh, so they are shifted by the number of
        // vertices already there. The count has to be read before the insert, or the shift would
        // include the new vertices too.
        const auto base = static_cast<std::uint32_t>(into.vertices.size());
        into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
        for (std::uint32_t index : from.indices) {
            into.indices.push_back(base + index);
        }
    }

    void Rhino() {
        Quadruped q = Shaped("rhino");
        q.legRadius = 0.17f;
        q.bodyColor = Rgb(118, 114, 108);
        q.bellyColor = Rgb(104, 100, 96);
        q.legColor = Rgb(108, 104, 98);
        q.tailLength = 0.4f;
        q.tailRadius = 0.04f;
        q.tailColor = q.bodyColor;
        MeshBuilder body(detail_);
        // A hump over the shoulders.
        body.Sphere(vec3(0, q.BodyY() + 0.35f, 0.6f), vec3(0.4f, 0.35f, 0.5f), 3, 6, q.bodyColor);
        Model& model = Body("rhino", q, body);
        MeshBuilder h(detail_);
        h.Limb(vec3(0, 0.05f, 0), vec3(0, -0.25f, 0.95f), 0.38f, 0.26f, 7, q.bodyColor);
        h.Box(vec3(0, -0.3f, 1.0f), vec3(0.44f, 0.3f, 0.3f), q.bodyColor);
        h.Cone(vec3(0, -0.15f, 1.05f), 0.55f, 0.11f, 6, kIvory);
        h.Cone(vec3(0, -0.05f, 0.8f), 0.28f, 0.08f, 6, kIvory);
        for (float side : {-1.0f, 1.0f}) {
            h.Cone(vec3(side * 0.2f, 0.28f, 0.15f), 0.2f, 0.07f, 4, q.bodyColor);
        }
        Head(model, q.neckBase() + vec3(0, -0.1f, 0.1f), h);
    }

    void Zebra() {
        Quadruped q = Shaped("zebra");
        q.legRadius = 0.065f;
        q.bodyColor = kWhite;
        q.legColor = kWhite;
        q.striped = true;
        q.tailLength = 0.5f;
        q.tailRadius = 0.03f;
        q.tailColor = kBlack;
        q.tailDroop = 1.2f;
        MeshBuilder body(detail_);
        Model& model = Body("zebra", q, body);
        MeshBuilder h(detail_);
        // Striped neck: alternating rings of a limb built in short pieces.
        vec3 at(0);
        // Five steps carry the neck to (0, 0.65, 0.4), and the head below is placed from there.
        // Changing the step or the count moves the head along, but not the mane, which has its own
        // fixed place.
        const vec3 step(0, 0.13f, 0.08f);
        for (int i = 0; i < 5; ++i) {
            // The end radius of a ring equals the start of the next, 0.15 to 0.14, then 0.14 to
            // 0.13, so only the colour changes along the neck. The odd count makes both the first
            // and the last ring white.
            h.Limb(at, at + step, 0.15f - 0.01f * static_cast<float>(i),
                   0.14f - 0.01f * static_cast<float>(i), 6, i % 2 == 0 ? kWhite : kBlack);
            at += step;
        }
        h.Box(vec3(0, 0.45f, -0.02f), vec3(0.05f, 0.55f, 0.08f), kBlack);  // mane
        h.Limb(at + vec3(0, 0.05f, -0.05f), at + vec3(0, -0.2f, 0.45f), 0.11f, 0.08f, 6, kWhite);
        h.Box(at + vec3(0, -0.2f, 0.45f), vec3(0.14f, 0.12f, 0.1f), kBlack);
        for (float side : {-1.0f, 1.0f}) {
            h.Cone(at + vec3(side * 0.07f, 0.05f, -0.03f), 0.16f, 0.04f, 4, kWhite);
        }
        Head(model, q.neckBase(), h);
    }

    void Lion() {
        Quadruped q = Shaped("lion");
        q.legRadius = 0.09f;
        q.bodyColor = Rgb(200, 156, 86);
        q.bellyColor = Rgb(222, 188, 128);
        q.legColor = Rgb(192, 148, 80);
        q.hoofColor = Rgb(176, 134, 74);
        q.tailLength = 0.85f;
        q.tailRadius = 0.035f;
        q.tailColor = q.bodyColor;
        q.tailDroop = 0.7f;
        MeshBuilder body(detail_);
        Model& model = Body("lion", q, body);
        // Tuft at the end of the tail.
        MeshData& tail = lib_.AddMeshRef(model.parts.back().mesh);
        MeshBuilder tuft(detail_);
        // Repeats the formula for the tail's end in Body, in the tail's own space, so the tuft
        // stays on the tip as the tail swings. The two have to change together.
        tuft.Sphere(vec3(0, -std::sin(q.tailDroop) * q.tailLength, -std::cos(q.tailDroop) * q.tailLength),
                    vec3(0.07f), 3, 5, Rgb(90, 56, 24));
        // Done before Head, for two reasons: Head adds a mesh, which could move the one this
        // reference points to, and it measures the radius, which should include the tuft.
        Append(tail, tuft.Take());
        MeshBuilder h(detail_);
        const vec3 mane = Rgb(120, 70, 28);
        h.Sphere(vec3(0, 0.15f, 0.1f), vec3(0.42f, 0.45f, 0.36f), 5, 8, mane);
        h.Sphere(vec3(0, 0.15f, 0.35f), vec3(0.2f, 0.22f, 0.22f), 4, 7, q.bodyColor);
        h.Box(vec3(0, 0.08f, 0.55f), vec3(0.16f, 0.12f, 0.12f), q.bellyColor);
        h.Box(vec3(0, 0.12f, 0.62f), vec3(0.06f, 0.05f, 0.03f), kBlack);
        Head(model, q.neckBase() + vec3(0, 0.05f, 0.1f), h);
    }

    void Alligator() {
        Quadruped q = Shaped("alligator");
        q.legRadius = 0.07f;
        q.bodyColor = Rgb(70, 92, 46);
        q.bellyColor = Rgb(150, 150, 100);
        q.legColor = Rgb(64, 84, 42);
        q.hoofColor = q.legColor;
        q.legSpread = 1.6f;
        q.tailLength = 1.5f;
        q.tailRadius = 0.17f;
        q.tailColor = q.bodyColor;
        q.tailDroop = 0.12f;
        MeshBuilder body(detail_);
        // Ridges along the back.
        for (int i = 0; i < (Far() ? 0 : 7); ++i) {
            body.Box(vec3(0, q.BodyY() + q.thickness * 0.45f, 0.7f - 0.23f * static_cast<float>(i)),
                     vec3(0.26f, 0.06f, 0.1f), Rgb(54, 72, 36));
        }
        Model& model = Body("alligator", q, body);
        MeshBuilder h(detail_);
        h.Box(vec3(0, 0.0f, 0.15f), vec3(0.42f, 0.22f, 0.4f), q.bodyColor);
        h.Box(vec3(0, -0.03f, 0.6f), vec3(0.28f, 0.12f, 0.6f), q.bodyColor);
        for (int i = 0; i < (Far() ? 0 : 6); ++i) {
            for (float side : {-1.0f, 1.0f}) {
                // The roots lie on the underside of the snout box, which is 0.12 high around y =
                // -0.03 and so ends at -0.09. The teeth taper to a point below it, from z = 0.4 to
                // 0.8.
                const vec3 root(side * 0.13f, -0.09f, 0.4f + 0.08f * static_cast<float>(i));
                h.Limb(root, root - vec3(0, 0.05f, 0), 0.015f, 0.0f, 3, kIvory);
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            h.Sphere(vec3(side * 0.12f, 0.13f, 0.2f), vec3(0.05f), 2, 5, Rgb(200, 180, 40));
        }
        // The pivot is at the height of the body's centre instead of the raised neck base, so the
        // head lies level with the back and tail.
        Head(model, vec3(0, q.BodyY(), q.length * 0.48f), h);
    }

    void Hippo() {
        Quadruped q = Shaped("hippopotamus");
        q.legRadius = 0.2f;
        q.bodyColor = Rgb(122, 100, 112);
        q.bellyColor = Rgb(176, 130, 128);
        q.legColor = Rgb(112, 92, 104);
        q.hoofColor = q.legColor;
        q.tailLength = 0.25f;
        q.tailRadius = 0.05f;
        q.tailColor = q.bodyColor;
        MeshBuilder body(detail_);
        Model& model = Body("hippopotamus", q, body);
        MeshBuilder h(detail_);
        h.Sphere(vec3(0, 0.0f, 0.3f), vec3(0.45f, 0.42f, 0.45f), 4, 7, q.bodyColor);
        h.Box(vec3(0, -0.12f, 0.8f), vec3(0.75f, 0.5f, 0.6f), q.bodyColor);
        // A little narrower than the muzzle and set so that only its lowest 2 cm stand out
        // underneath, as a pink strip.
        h.Box(vec3(0, -0.36f, 0.82f), vec3(0.7f, 0.06f, 0.56f), Rgb(200, 120, 120));
        for (float side : {-1.0f, 1.0f}) {
            h.Sphere(vec3(side * 0.22f, 0.34f, 0.35f), vec3(0.06f), 2, 5, kBlack);
            h.Cone(vec3(side * 0.25f, 0.36f, 0.15f), 0.12f, 0.06f, 4, q.bodyColor);
            h.Cone(vec3(side * 0.25f, -0.33f, 1.0f), 0.16f, 0.035f, 4, kIvory);
        }
        Head(model, q.neckBase() + vec3(0, -0.1f, 0.05f), h);
    }

    void Boar() {
        Quadruped q = Shaped("boar");
        q.legRadius = 0.06f;
        q.bodyColor = Rgb(84, 64, 48);
        q.bellyColor = Rgb(100, 80, 62);
        q.legColor = Rgb(70, 54, 42);
        q.tailLength = 0.2f;
        q.tailRadius = 0.02f;
        q.tailColor = q.bodyColor;
        q.tailDroop = 1.2f;
        MeshBuilder body(detail_);
        for (int i = 0; i < (Far() ? 0 : 6); ++i) {
            body.Cone(vec3(0, q.BodyY() + q.thickness * 0.42f, 0.45f - 0.15f * static_cast<float>(i)), 0.14f,
                      0.05f, 4, Rgb(46, 36, 28));
        }
        Model& model = Body("boar", q, body);
        MeshBuilder h(detail_);
        h.Limb(vec3(0, 0.02f, -0.05f), vec3(0, -0.12f, 0.42f), 0.22f, 0.1f, 7, q.bodyColor);
        h.Cylinder(vec3(0, -0.12f, 0.42f), 0.01f, 0.09f, 0.09f, 7, Rgb(180, 130, 120));
        for (float side : {-1.0f, 1.0f}) {
            h.Limb(vec3(side * 0.08f, -0.16f, 0.34f), vec3(side * 0.12f, -0.02f, 0.42f), 0.02f, 0.006f, 4,
                   kIvory);
            h.Cone(vec3(side * 0.1f, 0.16f, 0.02f), 0.14f, 0.05f, 4, q.bodyColor);
        }
        Head(model, q.neckBase() + vec3(0, -0.05f, 0.05f), h);
    }

    // The body of a species' model is built to its catalogue row, the numbers its hit
    // boxes are made of; colours and details are the model's own.
    static Quadruped Shaped(std::string_view model) {
        // Without a row for the name the default proportions stay, so a species still gets a
        // model.
        Quadruped q;
        if (const AnimalRow* row = AnimalRows::BuiltIn().ForModel(model)) {
            q.length = row->length;
            q.width = row->width;
            q.thickness = row->thickness;
            q.legLength = row->legLength;
        }
        return q;
    }

    // A species with no model of its own drawn yet: the plain animal, in its proportions.
    void RowAnimals() {
        for (const AnimalRow& row : AnimalRows::BuiltIn().Rows()) {
            // The suffix belongs in the lookup: without it the coarse passes would find the full
            // model and skip the species. Two rows that share a model also build it once, since
            // the first adds the name.
            if (lib_.Find(row.model + suffix_) >= 0) continue;
            GenericAnimal(row.model, Shaped(row.model));
        }
    }

    void GenericAnimal(const std::string& name = "animal", Quadruped q = {}) {
        // These three colours replace whatever the caller passed; proportions, hooves and tail are
        // kept. Called without arguments it builds the model named "animal" from the defaults.
        q.bodyColor = Rgb(130, 112, 90);
        q.bellyColor = Rgb(160, 140, 116);
        q.legColor = Rgb(114, 98, 80);
        MeshBuilder body(detail_);
        Model& model = Body(name, q, body);
        MeshBuilder h(detail_);
        h.Limb(vec3(0), vec3(0, 0.4f, 0.25f), 0.12f, 0.09f, 6, q.bodyColor);
        h.Sphere(vec3(0, 0.45f, 0.4f), vec3(0.12f, 0.13f, 0.22f), 4, 6, q.bodyColor);
        Head(model, q.neckBase(), h);
    }

    // A standing person of 1.8 m; legs and arms swing with the same gait.
    void Soldier() {
        Model& model = lib_.AddModel("soldier" + suffix_);
        // Also needed for a person: PartTransform swings the limbs only when this is set, and the
        // constructor looks for coarse versions only of such models.
        model.animal = true;
        model.legLength = 0.9f;
        model.bodyHalfWidth = 0.2f;
        const vec3 uniform = Rgb(86, 96, 62), skin = Rgb(214, 170, 130);
        MeshBuilder torso(detail_);
        torso.Box(vec3(0, 1.2f, 0), vec3(0.46f, 0.62f, 0.26f), uniform);
        torso.Box(vec3(0, 0.93f, 0), vec3(0.42f, 0.12f, 0.24f), Rgb(60, 50, 40));
        torso.Sphere(vec3(0, 1.66f, 0), vec3(0.13f, 0.15f, 0.14f), 4, 7, skin);
        torso.Sphere(vec3(0, 1.74f, -0.01f), vec3(0.16f, 0.09f, 0.17f), 3, 7, Rgb(70, 80, 50));
        model.parts.push_back({Mesh(torso), vec3(0), PartMotion::Static});
        MeshBuilder leg(detail_);
        leg.Limb(vec3(0), vec3(0, -0.84f, 0), 0.09f, 0.07f, 6, Rgb(70, 78, 50));
        // The boot's sole is at -0.86 - 0.04 = -0.9, which meets the ground from the hip at 0.9.
        leg.Box(vec3(0, -0.86f, 0.05f), vec3(0.12f, 0.08f, 0.26f), kHoof);
        const int legMesh = Mesh(leg);
        model.parts.push_back({legMesh, vec3(-0.12f, 0.9f, 0), PartMotion::LegFrontLeft});
        model.parts.push_back({legMesh, vec3(0.12f, 0.9f, 0), PartMotion::LegFrontRight});
        MeshBuilder arm(detail_);
        arm.Limb(vec3(0), vec3(0, -0.6f, 0.05f), 0.065f, 0.05f, 5, uniform);
        arm.Sphere(vec3(0, -0.63f, 0.05f), vec3(0.05f), 2, 5, skin);
        const int armMesh = Mesh(arm);
        // The arms go under the back legs' motions. Since the front left and back right legs swing
        // together, each arm moves with the opposite leg, as in a human walk.
        model.parts.push_back({armMesh, vec3(-0.3f, 1.48f, 0), PartMotion::LegBackLeft});
        model.parts.push_back({armMesh, vec3(0.3f, 1.48f, 0), PartMotion::LegBackRight});
        // There is no separate head part, so Head is not called and the model has to be finished
        // here.
        lib_.Finish(model);
    }

    void Car() {
        MeshBuilder b(detail_);
        const vec3 paint = Rgb(170, 60, 40);
        b.Box(vec3(0, 0.75f, 0), vec3(1.8f, 0.6f, 4.2f), paint);
        b.Box(vec3(0, 1.3f, -0.3f), vec3(1.6f, 0.55f, 2.0f), Rgb(150, 190, 210));
        b.Box(vec3(0, 1.6f, -0.3f), vec3(1.65f, 0.08f, 2.05f), paint);
        for (float x : {-0.85f, 0.85f}) {
            for (float z : {-1.35f, 1.35f}) {
                // The quarter turn about z lays the wheel's axis along x, and then it is moved
                // into place. The centre is 0.4 up with a radius of 0.4, so the tyre touches the
                // ground.
                b.SetTransform(glm::translate(glm::mat4(1.0f), vec3(x, 0.4f, z)) *
                               glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(0, 0, 1)));
                b.Cylinder(vec3(0, -0.15f, 0), 0.3f, 0.4f, 0.4f, 10, kBlack);
                // Back to identity, so that geometry added afterwards is not turned and moved with
                // the wheel.
                b.SetTransform(glm::mat4(1.0f));
            }
        }
        Simple("car", b);
    }

    // The first-person rifle, seen from behind: +z ahead. Built at 60 % of a real
    // rifle so that, held half a metre in front of the eye, it leaves the view open.
    void Rifle() {
        MeshBuilder b(detail_);
        const vec3 wood = Rgb(110, 70, 40), steel = Rgb(52, 54, 58), tube = Rgb(30, 30, 34);
        const glm::mat4 base = glm::scale(glm::mat4(1.0f), vec3(0.6f));
        b.SetTransform(base);
        b.Box(vec3(0, -0.02f, -0.15f), vec3(0.06f, 0.1f, 0.45f), wood);
        b.Box(vec3(0, -0.07f, -0.33f), vec3(0.055f, 0.14f, 0.16f), wood);
        b.Box(vec3(0, 0.01f, 0.2f), vec3(0.05f, 0.06f, 0.35f), steel);
        // The turn makes a cylinder's y point ahead and its -z point up. So in the calls below y
        // is the distance along the rifle and -0.085 puts the scope 0.085 above the axis, before
        // the scaling by 0.6.
        b.SetTransform(base * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        b.Cylinder(vec3(0, 0.3f, -0.03f), 0.55f, 0.014f, 0.012f, 8, steel);   // barrel
        b.Cylinder(vec3(0, -0.05f, -0.085f), 0.3f, 0.028f, 0.028f, 8, tube);  // scope tube
        b.Cylinder(vec3(0, 0.22f, -0.085f), 0.06f, 0.028f, 0.038f, 8, tube);
        b.SetTransform(glm::mat4(1.0f));
        Simple("rifle", b);
    }

    ModelLibrary& lib_;
    float detail_;
    std::string suffix_;
};

}  // namespace

ModelLibrary::ModelLibrary() {
    // The full pass comes first. The coarse passes add models at the end of the list, where they
    // can be told apart by position and found by suffix.
    Factory(*this, false).BuildAll();
    AddMissionModels(*this);
    AddWeaponModels(*this);
    BuildLandscapeModels(*this);
    Factory(*this, true).BuildAnimals();
    // Taken between the two coarse passes, so the loop below merges the tiny models and leaves the
    // jointed ones alone.
    const std::size_t tinyFrom = models_.size();
    Factory(*this, 0.25f, kTinySuffix).BuildAnimals();
    // A tiny animal is one mesh in its standing pose: one instance instead of a dozen
    // parts, and its few pixels would not show the legs swing.
    for (std::size_t i = tinyFrom; i < models_.size(); ++i) MergeParts(models_[i]);
    // Runs once the coarse versions exist. The links are indices and not pointers, so they stay
    // right if the list grows later; an animal without a coarse version keeps the field's initial
    // value.
    for (Model& model : models_) {
        if (!model.animal || model.name.ends_with(kFarSuffix) || model.name.ends_with(kTinySuffix)) continue;
        const int far = Find(model.name + kFarSuffix);
        if (far >= 0) model.far = far;
        const int tiny = Find(model.name + kTinySuffix);
        if (tiny >= 0) model.tiny = tiny;
    }
}

void ModelLibrary::MergeParts(Model& model) {
    // A model of one part or none gains nothing from merging and keeps its mesh and radius.
    if (model.parts.size() < 2) return;
    MeshData merged;
    for (const ModelPart& part : model.parts) {
        // The part meshes are left behind unused; the pose at rest is the part's pivot.
        const MeshData& mesh = meshes_[static_cast<std::size_t>(part.mesh)];
        // The number of vertices merged so far, added to this part's indices: after a body of 40
        // vertices, a leg's index 0 becomes 40.
        const auto base = static_cast<std::uint32_t>(merged.vertices.size());
        merged.textured = merged.textured || mesh.textured;
        // Each vertex is copied on purpose. The legs share one mesh, which is read four times with
        // different pivots and must not be shifted itself.
        for (MeshVertex vertex : mesh.vertices) {
            vertex.position += part.pivot;
            merged.vertices.push_back(vertex);
        }
        for (std::uint32_t index : mesh.indices) merged.indices.push_back(base + index);
    }
    // Emptied only after the whole merge, as a shared mesh is still needed by later parts;
    // emptying it again does no harm. The meshes stay in the list, because removing them would
    // change the indices other models hold.
    for (const ModelPart& part : model.parts) {
        MeshData& mesh = meshes_[static_cast<std::size_t>(part.mesh)];
        mesh.vertices = {};
        mesh.indices = {};
    }
    // The pivots are now in the vertices, so the single part sits at the origin. Being static, it
    // ignores the gait.
    model.parts = {{AddMesh(std::move(merged)), glm::vec3(0.0f), PartMotion::Static}};
    Finish(model);
}

// The returned index stays valid, as meshes are only ever added at the end here.
int ModelLibrary::AddMesh(MeshData mesh) {
    meshes_.push_back(std::move(mesh));
    return static_cast<int>(meshes_.size()) - 1;
}

// Gives write access to a stored mesh and adds none. The index is not checked. Use the reference
// before the next AddMesh, which may move the meshes, and call Finish if the mesh's extent has
// changed.
MeshData& ModelLibrary::AddMeshRef(int mesh) {
    return meshes_[static_cast<std::size_t>(mesh)];
}

Model& ModelLibrary::AddModel(const std::string& name) {
    // The size before the push is the index of the new model. A name used twice leads to the newer
    // model, while the older one stays in the list.
    byName_[name] = static_cast<int>(models_.size());
    models_.push_back(Model{});
    models_.back().name = name;
    // The factory fills and finishes a model before it adds the next one, so this reference does
    // not have to outlive a growth of the list.
    return models_.back();
}

void ModelLibrary::Finish(Model& model) {
    float radius = 0.0f;
    for (const ModelPart& part : model.parts) {
        // Pivot distance plus mesh radius is a cautious bound. Turning a part about its pivot does
        // not take its points further from the pivot, so the bound need not follow the gait. A
        // pivot 1 m out with a mesh radius of 0.9 counts as 1.9.
        radius = std::max(
            radius, glm::length(part.pivot) + meshes_[static_cast<std::size_t>(part.mesh)].BoundingRadius());
    }
    // A model without parts, or with empty meshes, still gets a small positive radius.
    model.radius = std::max(radius, 0.01f);
}

int ModelLibrary::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    // An unknown name gives -1, so callers test for >= 0 before using the result as an index.
    return found == byName_.end() ? -1 : found->second;
}

glm::mat4 ModelLibrary::PartTransform(const Model& model, const ModelPart& part, const ModelPose& pose) {
    // The translation stands on the left of each product below, so a part first turns about its
    // own origin and then moves to its pivot.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), part.pivot);
    if (!model.animal || part.motion == PartMotion::Static) {
        return local;
    }
    // At full weight a leg swings 0.65 radians, about 37 degrees, each way; at weight 0 the legs
    // stand straight whatever the phase.
    const float swing = 0.65f * pose.gaitWeight;
    const float phase = pose.gaitPhase;
    switch (part.motion) {
        case PartMotion::LegFrontLeft:
        case PartMotion::LegBackRight:
            // Diagonal legs swing together and the other pair goes the opposite way, as in a trot.
            // At weight 0.5 and a phase of a quarter turn this pair is at 0.325 radians and the
            // other at -0.325.
            return local * RotX(swing * std::sin(phase));
        case PartMotion::LegFrontRight:
        case PartMotion::LegBackLeft:
            return local * RotX(-swing * std::sin(phase));
        case PartMotion::Tail:
            // The wag is sideways and does not die out at rest: its reach is 0.12 radians at
            // weight 0 and 0.52 at weight 1. At half the phase it repeats after two gait cycles,
            // so a phase wrapped after one cycle would make the tail jump.
            return local * glm::rotate(glm::mat4(1.0f),
                                       0.4f * std::sin(phase * 0.5f + 1.0f) * (0.3f + pose.gaitWeight),
                                       vec3(0, 1, 0));
        case PartMotion::Head:
            // A standing animal lowers its head to graze and looks about between mouthfuls.
            return local * glm::rotate(glm::mat4(1.0f), pose.headTurn, vec3(0, 1, 0)) *
                   RotX(0.06f * pose.gaitWeight * std::sin(phase * 2.0f) + 0.9f * pose.headDown);
        case PartMotion::Static:
            break;
    }
    return local;
}

glm::mat4 ModelLibrary::FallTransform(const Model& model, float fallen) {
    // Zero or less means standing, and the model is left as it is.
    if (fallen <= 0.0f) {
        return glm::mat4(1.0f);
    }
    // Roll over the right-hand edge of the body onto the side.
    const vec3 edge(model.bodyHalfWidth, 0.0f, 0.0f);
    return glm::translate(glm::mat4(1.0f), edge) *
           glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>() * std::min(fallen, 1.0f), vec3(0, 0, 1)) *
           glm::translate(glm::mat4(1.0f), -edge);
}

}  // namespace ws::front
