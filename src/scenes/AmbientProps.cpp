/*
 * Builds decorative objects out of simple meshes and attaches the behaviour components that
 * animate them. Each builder creates a root under the given parent, places it in the parent's
 * space and, except for the scattered props, returns it for further changes. Where a prop has
 * several parts, the root stays unscaled and each part carries its own scale, so stretching one
 * does not distort another. The animation itself runs in the attached components; the builders
 * only set their starting values.
 */
#include "scenes/AmbientProps.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/presentation/GlossTimeScript.h"
#include "game/presentation/LeftRightScale.h"
#include "game/presentation/LightFlicker.h"
#include "game/presentation/LightGlow.h"
#include "game/presentation/LightOptimize.h"
#include "game/presentation/TextureOffset.h"
#include "game/presentation/rotation.h"

namespace ws::scenes {

namespace {
// Adds a renderer with its mesh and colour, and returns it so that callers can switch off shadows
// or pass on its material.
MeshRenderer& Mesh(GameObject& object, const char* mesh, const Color& color) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material->color = color;
    return renderer;
}
}  // namespace

GameObject& AddCampLight(Runtime& runtime, GameObject& parent, Vec3 position) {
    GameObject& post = runtime.CreateObject("CampLight", &parent);
    post.transform.localPosition = position;
    // Pole and lamp are siblings under the unscaled post. A lamp hung below the pole would take on
    // its thin, tall scale.
    GameObject& pole = runtime.CreateObject("CampLightPole", &post);
    pole.transform.localPosition = Vec3(0.0f, 1.1f, 0.0f);
    pole.transform.localScale = Vec3(0.09f, 1.1f, 0.09f);
    Mesh(pole, "cylinder", Color{0.22f, 0.18f, 0.14f, 1.0f});

    GameObject& lamp = runtime.CreateObject("CampLightLamp", &post);
    lamp.transform.localPosition = Vec3(0.0f, 2.3f, 0.0f);
    lamp.transform.localScale = Vec3(0.32f);
    MeshRenderer& glass = Mesh(lamp, "sphere", Color{1.0f, 0.8f, 0.45f, 1.0f});
    glass.castShadows = false;
    auto& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color{1.0f, 0.72f, 0.4f, 1.0f};
    light.range = 12.0f;
    light.shadows = LightShadows::None;
    lamp.AddComponent<game::LightFlicker>();
    // Sits on the lamp beside the light, so the post and its pole are not part of what it is
    // attached to.
    lamp.AddComponent<game::LightOptimize>().availableDistance = kCampLightReach;
    auto& glow = lamp.AddComponent<game::LightGlow>();
    // The glow component gets both the light and the sphere of this same lamp, tying the look of
    // the glass to its own light.
    glow.source = &light;
    glow.glow = &glass;
    return post;
}

GameObject& AddWindWheel(Runtime& runtime, GameObject& parent, Vec3 position) {
    GameObject& mast = runtime.CreateObject("WindWheel", &parent);
    mast.transform.localPosition = position;
    GameObject& pole = runtime.CreateObject("WindWheelPole", &mast);
    pole.transform.localPosition = Vec3(0.0f, 2.5f, 0.0f);
    pole.transform.localScale = Vec3(0.12f, 2.5f, 0.12f);
    Mesh(pole, "cylinder", Color{0.45f, 0.45f, 0.47f, 1.0f});

    GameObject& hub = runtime.CreateObject("WindWheelHub", &mast);
    // Set 0.15 off the pole's axis along z. The blades turn about z and lie in the hub's x-y
    // plane, so this offset keeps them in front of the pole instead of cutting through it.
    hub.transform.localPosition = Vec3(0.0f, 5.1f, -0.15f);
    auto& spin = hub.AddComponent<game::rotation>();
    spin.z = true;
    spin.speed = 70.0f;
    for (int blade = 0; blade < 4; ++blade) {
        GameObject& vane = runtime.CreateObject("WindWheelBlade" + std::to_string(blade + 1), &hub);
        // The vane is an unscaled pivot at the hub that only carries the angle: 45, 135, 225 and
        // 315 degrees for the four blades. A different number of blades needs a different step
        // than 90 to stay evenly spread.
        vane.transform.SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f + 90.0f * static_cast<float>(blade)));
        GameObject& plate = runtime.CreateObject("WindWheelPlate", &vane);
        // Moved out along the vane's own y axis, so the turn of the vane swings the plate to its
        // place round the hub. With a cube one unit wide, a length of 1.3 centred at 0.75 reaches
        // from 0.1 to 1.4.
        plate.transform.localPosition = Vec3(0.0f, 0.75f, 0.0f);
        plate.transform.localScale = Vec3(0.28f, 1.3f, 0.04f);
        Mesh(plate, "cube", Color{0.75f, 0.72f, 0.66f, 1.0f});
    }
    return mast;
}

GameObject& AddBreathingBush(Runtime& runtime, GameObject& parent, Vec3 position, float phase) {
    GameObject& bush = runtime.CreateObject("BreathingBush", &parent);
    bush.transform.localPosition = position;
    // The phase is not a time offset: it sets size and speed. Phase 0 gives scale 1.0 and phase 1
    // gives 1.2, so bushes with different phases differ in both.
    bush.transform.localScale = Vec3(1.0f + 0.2f * phase);
    Mesh(bush, "bush", Color{1.0f, 1.0f, 1.0f, 1.0f});
    auto& pulse = bush.AddComponent<game::LeftRightScale>();
    // A few hundredths of its size: the wind, not a heartbeat.
    pulse.delta = 0.06f;
    // Each axis has its own speed, so the bush does not simply grow and shrink as a whole. Phase 0
    // gives 1.3, 0.9 and 1.1; phase 1 gives 1.6, 1.1 and 1.35.
    pulse.Xspeed = 1.3f + 0.3f * phase;
    pulse.Yspeed = 0.9f + 0.2f * phase;
    pulse.Zspeed = 1.1f + 0.25f * phase;
    return bush;
}

GameObject& AddPond(Runtime& runtime, GameObject& parent, Vec3 position, float size) {
    GameObject& pond = runtime.CreateObject("Pond", &parent);
    // Raised slightly so that the water does not lie in the same plane as ground at the given
    // height, where the two surfaces would flicker through each other.
    pond.transform.localPosition = position + Vec3(0.0f, 0.03f, 0.0f);
    pond.transform.localScale = Vec3(size, 1.0f, size);
    MeshRenderer& water = Mesh(pond, "water", Color{1.0f, 1.0f, 1.0f, 1.0f});
    water.castShadows = false;
    auto& scroll = pond.AddComponent<game::TextureOffset>();
    // Slow, and across rather than along, as wind ruffles still water.
    scroll.scrollSpeedX = 0.03f;
    scroll.scrollSpeedY = 0.05f;
    return pond;
}

GameObject& AddGlossyRock(Runtime& runtime, GameObject& parent, Vec3 position, float scale) {
    GameObject& rock = runtime.CreateObject("WetRock", &parent);
    rock.transform.localPosition = position;
    rock.transform.localScale = Vec3(scale);
    MeshRenderer& mesh = Mesh(rock, "rock", Color{0.8f, 0.82f, 0.86f, 1.0f});
    // Takes the material from the renderer just made, so the script works on the one this rock is
    // drawn with.
    rock.AddComponent<game::GlossTimeScript>().glossMaterial = mesh.material;
    BlobShadow::Add(rock, 2.0f, 2.0f);
    return rock;
}

void AddSmallProps(Runtime& runtime, GameObject& parent, Vec3 centre, float radius, int count,
                   unsigned seed) {
    // All placement draws come from this one local generator, so a scatter does not depend on
    // other random use in the game. Adding, removing or reordering a draw in the loop moves every
    // later prop.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    GameObject& group = runtime.CreateObject("SmallProps", &parent);
    // The square root undoes the crowding that a plain random distance would give. With radius 10,
    // a draw of 0 gives about 1.4, 0.5 gives about 7.1 and values near 1 approach 10, so the very
    // middle stays free. A count of zero or less leaves an empty group.
    for (int i = 0; i < count; ++i) {
        // Even over the area rather than crowded at the centre.
        const float distance = radius * std::sqrt(0.02f + 0.98f * unit(random));
        const float angle = 6.2831853f * unit(random);
        // Every fourth prop is a pebble, starting at index 3: a count of 10 gives two pebbles (3
        // and 7) and eight grass patches.
        const bool pebble = i % 4 == 3;
        GameObject& prop = runtime.CreateObject(pebble ? "Pebbles" : "GrassPatch", &group);
        prop.layer = kSmallPropsLayer;
        // Only x and z are scattered; every prop keeps the height of the centre.
        prop.transform.localPosition =
            centre + Vec3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
        prop.transform.SetLocalEulerAngles(Vec3(0.0f, 360.0f * unit(random), 0.0f));
        if (pebble) {
            prop.transform.localScale = Vec3(0.25f + 0.2f * unit(random));
            Mesh(prop, "rock", Color{0.75f, 0.72f, 0.68f, 1.0f}).castShadows = false;
        } else {
            // Width and depth vary separately between 0.35 and 0.6 while the height stays 1, so
            // patches differ in outline but not in height. Pebbles above scale evenly, between
            // 0.25 and 0.45.
            prop.transform.localScale =
                Vec3(0.35f + 0.25f * unit(random), 1.0f, 0.35f + 0.25f * unit(random));
            Mesh(prop, "grassPatch", Color{1.0f, 1.0f, 1.0f, 1.0f}).castShadows = false;
        }
    }
}

}  // namespace ws::scenes
