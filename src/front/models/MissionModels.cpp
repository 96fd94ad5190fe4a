/*
 * Assembles the mission's figures, camp props, weapons and blast from boxes, limbs, spheres, cones
 * and cylinders. A builder function fills a MeshBuilder in model space, with +Z ahead and Y up,
 * and hands it to Add, which registers the result as a model with one static part. A transform set
 * on the builder applies to the shapes added after it and replaces the one before, so functions
 * return to the identity before going on in plain coordinates. Head and HeldRifle are shared
 * pieces drawn under whatever transform is current.
 */
#include "front/models/MissionModels.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "front/MeshBuilder.h"
#include "front/ModelLibrary.h"

namespace ws::front {
namespace {

using glm::vec3;

vec3 Rgb(int r, int g, int b) {
    return vec3(r, g, b) / 255.0f;
}

// The poacher's colours, the same as the standing soldier's.
const vec3 kUniform = Rgb(86, 96, 62);
const vec3 kTrousers = Rgb(70, 78, 50);
const vec3 kSkin = Rgb(214, 170, 130);
const vec3 kCap = Rgb(70, 80, 50);
const vec3 kBelt = Rgb(60, 50, 40);
const vec3 kBoot = Rgb(40, 34, 30);
const vec3 kGunMetal = Rgb(40, 42, 46);
const vec3 kGunWood = Rgb(96, 62, 36);

// In glm the rightmost matrix acts first. Translate(p) * Rotate(...) therefore turns a shape about
// its own origin and then moves it to p; the other order would swing it round the model's origin.
glm::mat4 Translate(const vec3& at) {
    return glm::translate(glm::mat4(1.0f), at);
}
glm::mat4 Rotate(float radians, const vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), radians, axis);
}

// Takes the mesh out of the builder, so the models here are built with a builder apiece. No
// lighter versions are linked.
void Add(ModelLibrary& library, const std::string& name, MeshBuilder& b) {
    Model& model = library.AddModel(name);
    model.parts.push_back({library.AddMesh(b.Take()), vec3(0.0f), PartMotion::Static});
    library.Finish(model);
}

// Head with cap; the body's top at `neck`.
void Head(MeshBuilder& b, const vec3& neck) {
    b.Sphere(neck + vec3(0, 0.14f, 0), vec3(0.13f, 0.15f, 0.14f), 4, 7, kSkin);
    // The cap covers 0.13 to 0.31 above the neck and is wider than the skull, which ends at 0.29,
    // so no skin shows through on top.
    b.Sphere(neck + vec3(0, 0.22f, -0.01f), vec3(0.16f, 0.09f, 0.17f), 3, 7, kCap);
    // The peak runs from 0.09 to 0.19 ahead of the neck, past the face at 0.14, and marks which
    // way the head looks.
    b.Box(neck + vec3(0, 0.2f, 0.14f), vec3(0.2f, 0.03f, 0.1f), kCap);
}

// A rifle along +Z from its butt.
void HeldRifle(MeshBuilder& b, const vec3& butt) {
    // Stock, receiver and barrel overlap by about 0.01 along Z (-0.01 to 0.25, 0.24 to 0.60, 0.59
    // to 0.89), which leaves no gaps. The muzzle is thus 0.89 from the butt, the length to use
    // when placing the rifle.
    b.Box(butt + vec3(0, 0, 0.12f), vec3(0.06f, 0.1f, 0.26f), kGunWood);
    b.Box(butt + vec3(0, 0.01f, 0.42f), vec3(0.05f, 0.07f, 0.36f), kGunMetal);
    b.Box(butt + vec3(0, -0.08f, 0.4f), vec3(0.04f, 0.12f, 0.06f), kGunMetal);
    b.Box(butt + vec3(0, 0.02f, 0.74f), vec3(0.025f, 0.025f, 0.3f), kGunMetal);
}

// Standing with the rifle at the shoulder, pointing ahead.
void SoldierAim(ModelLibrary& library) {
    MeshBuilder b;
    // The torso spans 0.89 to 1.51, so the neck passed to Head at 1.52 rests on it. With the cap
    // the figure is about 1.83 high, its feet at the origin.
    b.Box(vec3(0, 1.2f, 0), vec3(0.46f, 0.62f, 0.26f), kUniform);
    b.Box(vec3(0, 0.93f, 0), vec3(0.42f, 0.12f, 0.24f), kBelt);
    Head(b, vec3(0, 1.52f, 0.02f));
    for (float x : {-0.12f, 0.12f}) {
        // The x * 0.3 term puts one foot 0.036 forward and the other as far back, so the legs are
        // not perfectly parallel.
        b.Limb(vec3(x, 0.9f, 0), vec3(x, 0.06f, x * 0.3f), 0.09f, 0.07f, 6, kTrousers);
        b.Box(vec3(x, 0.04f, 0.05f), vec3(0.12f, 0.08f, 0.26f), kBoot);
    }
    // Right hand at the grip, left under the fore-end.
    b.Limb(vec3(0.3f, 1.46f, 0), vec3(0.12f, 1.36f, 0.32f), 0.065f, 0.05f, 5, kUniform);
    b.Limb(vec3(-0.3f, 1.46f, 0), vec3(-0.02f, 1.34f, 0.55f), 0.065f, 0.05f, 5, kUniform);
    b.Sphere(vec3(0.1f, 1.36f, 0.34f), vec3(0.05f), 2, 5, kSkin);
    b.Sphere(vec3(-0.02f, 1.33f, 0.57f), vec3(0.05f), 2, 5, kSkin);
    // The butt is placed at the right shoulder, which brings the muzzle to about z = 0.99. The
    // hands above are set by absolute position, so moving the rifle means moving them and the arm
    // ends too.
    HeldRifle(b, vec3(0.12f, 1.42f, 0.1f));
    Add(library, "soldierAim", b);
}

// The standing soldier's rifle, slung across his back with the muzzle up over the right shoulder.
void SlungRifle(ModelLibrary& library) {
    MeshBuilder b;
    b.SetTransform(Translate(vec3(-0.22f, 0.78f, -0.19f)) * Rotate(-0.52f, vec3(0, 0, 1)) *
                   Rotate(-glm::half_pi<float>(), vec3(1, 0, 0)));
    // Drawn from its own origin, as the transform does the placing. The turn about X stands the
    // rifle upright with its top away from the back, the turn of 0.52 radians (30 degrees) about Z
    // tips the muzzle towards +X, and the move sets the butt at the left hip. The muzzle ends near
    // (0.22, 1.55).
    HeldRifle(b, vec3(0.0f));
    b.SetTransform(glm::mat4(1.0f));
    // The sling crosses the chest at z = 0.14, just in front of a torso whose face is at 0.13. It
    // uses the soldier's coordinates, hence the reset before it.
    b.Limb(vec3(-0.2f, 1.45f, 0.14f), vec3(0.2f, 0.9f, 0.14f), 0.015f, 0.015f, 4, kBelt);
    Add(library, "slungRifle", b);
}

// Down on one knee, the rifle across the chest: about 1.1 m high.
void SoldierCrouch(ModelLibrary& library) {
    MeshBuilder b;
    b.SetTransform(Translate(vec3(0, 0.72f, -0.05f)) * Rotate(0.25f, vec3(1, 0, 0)));
    // The torso is modelled about its own centre, then leaned forward by 0.25 radians (14
    // degrees). Its top lands at about y = 1.01, z = 0.02, which is where the head is placed
    // below.
    b.Box(vec3(0, 0.0f, 0), vec3(0.46f, 0.6f, 0.26f), kUniform);
    b.Box(vec3(0, -0.27f, 0), vec3(0.42f, 0.12f, 0.24f), kBelt);
    b.SetTransform(glm::mat4(1.0f));
    Head(b, vec3(0, 0.98f, 0.04f));
    // Right knee down, left foot forward.
    b.Limb(vec3(0.12f, 0.45f, -0.05f), vec3(0.12f, 0.1f, 0.3f), 0.09f, 0.08f, 6, kTrousers);
    // The shin runs back along the ground from the knee, and the boot continues it behind the
    // body.
    b.Limb(vec3(0.12f, 0.1f, 0.3f), vec3(0.12f, 0.06f, -0.2f), 0.08f, 0.07f, 6, kTrousers);
    b.Box(vec3(0.12f, 0.06f, -0.3f), vec3(0.12f, 0.08f, 0.22f), kBoot);
    // The left thigh is nearly level and its shin nearly vertical, which plants this foot ahead of
    // the body.
    b.Limb(vec3(-0.12f, 0.45f, -0.05f), vec3(-0.12f, 0.5f, 0.38f), 0.09f, 0.08f, 6, kTrousers);
    b.Limb(vec3(-0.12f, 0.5f, 0.38f), vec3(-0.12f, 0.06f, 0.42f), 0.08f, 0.07f, 6, kTrousers);
    b.Box(vec3(-0.12f, 0.04f, 0.48f), vec3(0.12f, 0.08f, 0.26f), kBoot);
    b.Limb(vec3(0.28f, 0.92f, 0.02f), vec3(0.12f, 0.66f, 0.3f), 0.065f, 0.05f, 5, kUniform);
    b.Limb(vec3(-0.28f, 0.92f, 0.02f), vec3(-0.08f, 0.78f, 0.42f), 0.065f, 0.05f, 5, kUniform);
    b.SetTransform(Translate(vec3(0.1f, 0.66f, 0.12f)) * Rotate(-0.5f, vec3(1, 0, 0)));
    // The negative turn about X raises the muzzle: from a butt at 0.66 it climbs about 29 degrees
    // and ends near y = 1.1, z = 0.9.
    HeldRifle(b, vec3(0.0f));
    b.SetTransform(glm::mat4(1.0f));
    Add(library, "soldierCrouch", b);
}

// An A-frame canvas tent, 3.2 wide, 2.2 high, 3.6 long, its door facing +Z.
void Tent(ModelLibrary& library) {
    MeshBuilder b;
    const vec3 canvas = Rgb(150, 138, 96), shade = Rgb(112, 102, 70), rope = Rgb(190, 180, 150);
    const float halfWidth = 1.6f, height = 2.2f, length = 3.6f;
    const float slope = std::atan2(height, halfWidth);
    // The slanted length from ground to ridge, by Pythagoras: half-width 1.6 and height 2.2 give
    // 2.72.
    const float panel = std::sqrt(halfWidth * halfWidth + height * height);
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(Translate(vec3(side * halfWidth * 0.5f, height * 0.5f, 0.0f)) *
                       Rotate(-side * (glm::half_pi<float>() - slope), vec3(0, 0, 1)));
        b.Box(vec3(0), vec3(0.05f, panel, length), side < 0 ? canvas : shade);
    }
    b.SetTransform(glm::mat4(1.0f));
    // The back wall, and the door flaps open at the front.
    b.SetTransform(Translate(vec3(0, 0, -length * 0.5f)) *
                   glm::scale(glm::mat4(1.0f), vec3(1.0f, 1.0f, 0.02f)));
    // A four-sided cone squashed to 2 % of its depth makes a thin pointed wall. The scaling stands
    // right of the move so that it acts first; the other way round it would also shrink the 1.8
    // offset to 0.036 and put the wall in the middle of the tent.
    b.Cone(vec3(0), height, halfWidth, 4, shade);
    b.SetTransform(glm::mat4(1.0f));
    for (float side : {-1.0f, 1.0f}) {
        // Tied back to either side of the door.
        b.SetTransform(Translate(vec3(side * 0.75f, 0.55f, length * 0.5f + 0.05f)) *
                       Rotate(-side * 0.6f, vec3(0, 0, 1)));
        b.Box(vec3(0), vec3(0.35f, 1.1f, 0.05f), canvas);
    }
    b.SetTransform(glm::mat4(1.0f));
    // A near-black panel, from the ground to 1.8, passes for the dark inside. It lies at z = 1.78,
    // behind the flaps at 1.85.
    b.Box(vec3(0, 0.9f, length * 0.5f - 0.02f), vec3(0.9f, 1.8f, 0.02f), Rgb(40, 36, 28));
    b.Cylinder(vec3(0, 0, length * 0.5f + 0.1f), height + 0.1f, 0.04f, 0.04f, 6, Rgb(90, 70, 50));
    b.Cylinder(vec3(0, 0, -length * 0.5f - 0.1f), height + 0.1f, 0.04f, 0.04f, 6, Rgb(90, 70, 50));
    // The guy ropes run from near the pole tops to the ground 1.2 further out, so the mesh reaches
    // z = 3.1 at either end, well beyond the canvas. Bounds taken from this model include them.
    b.Limb(vec3(0, height + 0.05f, length * 0.5f + 0.1f), vec3(0, 0.0f, length * 0.5f + 1.3f), 0.01f, 0.01f,
           4, rope);
    b.Limb(vec3(0, height + 0.05f, -length * 0.5f - 0.1f), vec3(0, 0.0f, -length * 0.5f - 1.3f), 0.01f, 0.01f,
           4, rope);
    Add(library, "tent", b);
}

// A wooden supply crate, 1.2 x 1.15 x 1.2, with its boards and stencilled lid.
void Crate(ModelLibrary& library) {
    MeshBuilder b;
    const vec3 wood = Rgb(138, 104, 62), dark = Rgb(92, 66, 38);
    // The body's faces are at 0.58, while the boards around it span 0.575 to 0.605. They start
    // inside the body and stand 0.025 proud of it, so the surfaces do not share a plane and
    // flicker.
    b.Box(vec3(0, 0.575f, 0), vec3(1.16f, 1.11f, 1.16f), wood);
    for (float y : {0.08f, 1.07f}) {
        b.Box(vec3(0, y, 0.59f), vec3(1.2f, 0.12f, 0.03f), dark);
        b.Box(vec3(0, y, -0.59f), vec3(1.2f, 0.12f, 0.03f), dark);
        b.Box(vec3(0.59f, y, 0), vec3(0.03f, 0.12f, 1.2f), dark);
        b.Box(vec3(-0.59f, y, 0), vec3(0.03f, 0.12f, 1.2f), dark);
    }
    for (float x : {-0.55f, 0.55f}) {
        b.Box(vec3(x, 0.575f, 0.59f), vec3(0.1f, 1.15f, 0.03f), dark);
        b.Box(vec3(x, 0.575f, -0.59f), vec3(0.1f, 1.15f, 0.03f), dark);
    }
    b.SetTransform(Translate(vec3(0, 0.575f, 0.6f)) * Rotate(0.76f, vec3(0, 0, 1)));
    // The diagonal brace lies 0.005 in front of the other boards for the same reason. Turned by
    // 0.76 radians, its 1.45 length takes up about 1.11 of height and stays inside the 1.15 of the
    // crate.
    b.Box(vec3(0), vec3(0.09f, 1.45f, 0.02f), dark);
    b.SetTransform(glm::mat4(1.0f));
    b.Box(vec3(0, 1.155f, 0), vec3(0.5f, 0.01f, 0.3f), Rgb(30, 30, 30));
    Add(library, "crate", b);
}

// A lamp post of 3.2 m; its glass is the separate "lampGlow", drawn bright.
void CampLight(ModelLibrary& library) {
    MeshBuilder b;
    const vec3 iron = Rgb(46, 46, 50);
    // The pieces stack: foot to 0.12, post from there to 3.02, lantern bars from 3.02 to 3.28, and
    // the roof on top of them. Changing one height means shifting those above it.
    b.Cylinder(vec3(0), 0.12f, 0.28f, 0.22f, 8, iron);
    b.Cylinder(vec3(0, 0.12f, 0), 2.9f, 0.06f, 0.045f, 8, iron);
    b.Box(vec3(0, 3.02f, 0), vec3(0.3f, 0.04f, 0.3f), iron);
    b.Cone(vec3(0, 3.28f, 0), 0.18f, 0.24f, 8, iron);
    for (float x : {-0.13f, 0.13f})
        for (float z : {-0.13f, 0.13f}) b.Box(vec3(x, 3.15f, z), vec3(0.025f, 0.26f, 0.025f), iron);
    Add(library, "campLight", b);
    MeshBuilder glow;
    // The glass is centred on its own origin, not at lantern height, so it has to be placed about
    // 3.15 above the lamp's foot to sit between the bars. Its radius of 0.11 just clears their
    // inner faces at 0.1175.
    glow.Sphere(vec3(0), vec3(0.11f, 0.12f, 0.11f), 4, 8, vec3(1.0f, 0.92f, 0.7f));
    Add(library, "lampGlow", glow);
}

// The sniper rifle in hand: longer barrel, bigger scope, at the same 60 % as the rifle.
void SniperRifle(ModelLibrary& library) {
    MeshBuilder b;
    const vec3 stock = Rgb(58, 64, 52), steel = Rgb(48, 50, 54), tube = Rgb(26, 26, 30);
    // Dimensions below are full size. The scale is part of both transforms used here, because
    // setting a new one discards the old.
    const glm::mat4 base = glm::scale(glm::mat4(1.0f), vec3(0.6f));
    b.SetTransform(base);
    b.Box(vec3(0, -0.03f, -0.2f), vec3(0.07f, 0.12f, 0.5f), stock);
    b.Box(vec3(0, -0.1f, -0.4f), vec3(0.06f, 0.18f, 0.18f), stock);
    b.Box(vec3(0, 0.01f, 0.2f), vec3(0.055f, 0.065f, 0.4f), steel);
    b.SetTransform(base * Rotate(glm::half_pi<float>(), vec3(1, 0, 0)));
    // Cylinders grow along +Y, and the quarter turn lays them along +Z. A local (x, y, z) ends up
    // at (x, -z, y), so y is now the distance ahead and a negative z is height. The barrel runs
    // from 0.35 to 1.15 ahead, 0.03 above the axis; after scaling the muzzle is at 0.69.
    b.Cylinder(vec3(0, 0.35f, -0.03f), 0.8f, 0.016f, 0.014f, 8, steel);
    b.Cylinder(vec3(0, -0.12f, -0.1f), 0.42f, 0.036f, 0.036f, 8, tube);
    // The scope's front bell widens forward from the tube's end, and the eyepiece below widens
    // backward, so their two radii are given in opposite order.
    b.Cylinder(vec3(0, 0.26f, -0.1f), 0.08f, 0.036f, 0.05f, 8, tube);
    b.Cylinder(vec3(0, -0.18f, -0.1f), 0.06f, 0.045f, 0.036f, 8, tube);
    b.SetTransform(glm::mat4(1.0f));
    Add(library, "sniperRifle", b);
}

// A hand grenade of about 12 cm: olive body, the lever and the pin's ring.
void GrenadeModel(ModelLibrary& library) {
    MeshBuilder b;
    b.Sphere(vec3(0), vec3(0.05f, 0.062f, 0.05f), 5, 8, Rgb(70, 84, 46));
    // The neck starts at 0.055, inside the body's top at 0.062, so the two join without a gap.
    b.Cylinder(vec3(0, 0.055f, 0), 0.025f, 0.018f, 0.016f, 6, Rgb(120, 120, 110));
    b.Box(vec3(0.028f, 0.03f, 0), vec3(0.012f, 0.08f, 0.02f), Rgb(120, 120, 110));
    b.Sphere(vec3(-0.03f, 0.075f, 0), vec3(0.015f, 0.015f, 0.004f), 3, 6, Rgb(160, 160, 150));
    Add(library, "grenade", b);
}

// The blast: a lumpy fireball of unit radius, hot at the core; the smoke the same, grey.
void Blast(ModelLibrary& library) {
    // The first table entry is the centre; the others are spread unevenly round it, so the ball
    // looks ragged from any side. Fire and smoke share the table and so keep matching outlines.
    const vec3 lumps[] = {vec3(0.0f),
                          vec3(0.45f, 0.2f, 0.1f),
                          vec3(-0.4f, 0.25f, -0.2f),
                          vec3(0.1f, 0.5f, 0.35f),
                          vec3(-0.1f, 0.1f, -0.45f),
                          vec3(0.2f, -0.2f, -0.3f)};
    MeshBuilder fire;
    fire.Sphere(vec3(0), vec3(0.75f), 6, 10, vec3(1.0f, 0.95f, 0.7f));
    for (const vec3& at : lumps) fire.Sphere(at, vec3(0.55f), 4, 8, vec3(1.0f, 0.55f, 0.15f));
    Add(library, "explosion", fire);
    MeshBuilder smoke;
    // The smoke is spread 10 % wider with larger lumps. Its furthest lump reaches about 1.28 from
    // the centre against 1.17 for the fire, so at equal scale it encloses the flames.
    for (const vec3& at : lumps) smoke.Sphere(at * 1.1f, vec3(0.6f), 4, 8, vec3(0.55f, 0.52f, 0.5f));
    Add(library, "smoke", smoke);
}

}  // namespace

// Nine builders register eleven models, since the lamp brings its glow and the blast its smoke.
// None looks up another's result, so the order is free.
void AddMissionModels(ModelLibrary& library) {
    SoldierAim(library);
    SlungRifle(library);
    SoldierCrouch(library);
    Tent(library);
    Crate(library);
    CampLight(library);
    SniperRifle(library);
    GrenadeModel(library);
    Blast(library);
}

}  // namespace ws::front
