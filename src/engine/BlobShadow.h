#pragma once
// A soft dark patch on the ground under an object: what keeps an animal or a rock
// from floating over the grass without the cost of real shadows. The scene says
// which objects have one and how big (a round patch, or longer along the object's
// forward for a long body); the patch lies on the ground under the object, turned
// to its slope, and shrinks and fades as the object rises off it. A body whose pose
// is dead lies on its side and spreads wider.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {

class GameObject;
class PhysicsWorld;

// The patch as it lies on the ground this frame.
struct BlobFootprint {
    Vec3 center{0.0f};  // on the ground
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 across{0.0f};  // half the width, in the ground's plane
    Vec3 along{0.0f};   // half the length, in the ground's plane, along the object's forward
    // The corners at +-across +-along, each on the ground under it (slightly above).
    std::array<Vec3, 4> corners{};
    float strength = 0.0f;  // 0 none .. 1 the full darkness
    float extent = 0.0f;    // radius of a sphere round the patch, for culling
};

class BlobShadow : public Component {
  public:
    // Half the patch's width across the object, metres at the object's scale 1.
    float radius = 1.0f;
    // The patch's length along the object's forward over its width (1: round; below
    // 1 for a thing wider than it is deep).
    float elongation = 1.0f;
    // Where the patch's middle is, in the object's own space (its height is not used).
    Vec3 offset{0.0f};
    // How dark the patch is under an object on the ground, 0..1.
    float strength = 1.0f;
    // At this height of the object above the ground (metres) nothing is left of it.
    float fadeHeight = 3.0f;
    // The width grows by this when the body lies dead on its side.
    float lyingSpread = 1.5f;

    // The patch is made a little larger than the body so that its soft edge ends
    // beyond the body's outline instead of inside it.
    static constexpr float kMargin = 1.5f;
    static constexpr float kMinElongation = 0.25f;
    static constexpr float kMaxElongation = 4.0f;
    // Above the ground by this (metres): the patch is not lost in the ground's depth.
    static constexpr float kLift = 0.04f;

    // Gives an object a patch for a body this wide (across) and long (along its
    // forward), metres at scale 1. Sizes of zero, below zero or not numbers throw.
    static BlobShadow& Add(GameObject& object, float width, float length);

    // How much of the patch is left with the object this high above the ground:
    // 1 on it (or below it), falling to 0 at fadeHeight.
    float FadeAt(float height) const;
    // How large the patch is then, as a share of its size on the ground.
    float ScaleAt(float height) const;
    // The patch under the object now, on the ground of `physics` (the object's own
    // height where there is none). False when nothing of it is left.
    bool Footprint(const PhysicsWorld& physics, BlobFootprint& out) const;
    // Whether the object (or the one it hangs under) is posed dead.
    bool Lying() const;
};

}  // namespace ws
