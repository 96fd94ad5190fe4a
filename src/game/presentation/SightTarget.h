#pragma once
// Puts a 2D collider over the living target nearest the middle of the player's view,
// as that target stands on screen: the sights' own 2D trigger then sees it come and
// go. Screen units here are half the view's height, with (0, 0) the view's middle,
// where the rifle points. No target on screen: the collider is off.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class BoxCollider2D;
class Camera;
class Collider;
}  // namespace ws

namespace ws::services {
class TargetMarker;
}

namespace ws::game {

class SightTarget : public Component {
  public:
    void LateUpdate() override;

    Handle<BoxCollider2D> box;
    // The player's view the sights sit in.
    Handle<Camera> camera;

  private:
    struct ScreenBox {
        float minX, minY, maxX, maxY;
    };
    struct Target {
        Handle<services::TargetMarker> marker;
        std::size_t first, count;  // its colliders in colliders_
        // A sphere round the target's position holding every collider in any pose,
        // so that a cheap bound rules most targets out before their colliders are placed.
        float reach;
        std::uint64_t version;  // of the target's subtree when its colliders were found
    };
    // The player's view as this frame's placing reads it.
    struct ViewFrame {
        Quat toView;
        Vec3 eye;
        float tanHalf, nearPlane;
        std::uint64_t pass;  // nothing moves while the targets are placed
    };
    struct Candidate {
        float leastDistance;  // no screen box of the target can be nearer the middle
        std::size_t target;
    };
    // The level's targets and their colliders, looked up again only when objects
    // came, went or moved in the tree: a steady frame allocates nothing.
    void RefreshTargets();
    bool Place(const ViewFrame& view, const Target& target, ScreenBox& out) const;
    Vec4 WorldSphere(const ViewFrame& view, const Transform& root, const Collider& collider) const;
    // The least squared distance from the middle any of the target's boxes can have,
    // or false when every collider is surely behind the camera.
    bool LeastDistance(const ViewFrame& view, const Target& target, float& out) const;

    std::vector<Target> targets_;
    std::vector<Handle<Collider>> colliders_;
    std::vector<Candidate> candidates_;
    std::vector<Target> known_;  // the last search's, while the next is made
    std::vector<Handle<Collider>> knownColliders_;
    std::uint64_t epoch_ = ~std::uint64_t{0};
};

}  // namespace ws::game
