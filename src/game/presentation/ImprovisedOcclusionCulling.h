#pragma once
// Keeps a camera's far plane only as far out as the view needs. A fixed grid of
// rays, one row a frame, samples how far the camera sees: a ray that sees past
// the plane pushes it out at once, and a whole pass that sees nothing beyond it
// pulls it in by a step.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

namespace ws {
class Camera;
struct Ray;
}  // namespace ws

namespace ws::game {

class ImprovisedOcclusionCulling : public Component {
  public:
    struct DebugRay {
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Color color{1, 0, 0, 1};
    };

    void Start() override;
    // The sample distance through a viewport point: the hit distance plus the buffer,
    // or maxDistance when the ray sees nothing (or nothing closer than it).
    int CastOcclusionRay(float graphX, float graphY);

    bool makeRaysVisible = false;
    int defaultFarPlane = 100;
    int minDistance = 20;
    int maxDistance = 200;
    int farPlaneBuffer = 10;
    int rateOfReceding = 16;
    // The rays of the pass in progress, kept while makeRaysVisible is set: the engine has
    // no debug view of its own, so a debug overlay (or a test) reads them here.
    std::vector<DebugRay> debugRays;

  private:
    Sequence FarPlaneSequence();
    // Whether any sample of a pass could reach its threshold at all: one that cannot
    // is decided without a ray.
    bool PassCanExtend(int threshold, int planeUnits) const;
    // CastOcclusionRay(graphX, graphY) when that reaches the threshold, else nothing;
    // a sample that falls short is told from a cast only as long as that answer needs.
    std::optional<int> SampleReaching(float graphX, float graphY, int threshold, int planeUnits);
    bool ReachesPlane(const Ray& ray, int threshold, int planeUnits) const;

    // The top edge, a band across the middle of the view, the bottom edge.
    static constexpr std::array<float, 23> rayGridY{1.0f,  0.60f, 0.59f, 0.58f, 0.57f, 0.56f, 0.55f, 0.54f,
                                                    0.53f, 0.52f, 0.51f, 0.50f, 0.49f, 0.48f, 0.47f, 0.46f,
                                                    0.45f, 0.44f, 0.43f, 0.42f, 0.41f, 0.40f, 0.0f};
    // Symmetric about the centre and densest there, where what the player aims at is.
    static constexpr std::array<float, 31> rayGridX{0.0f,  0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f,
                                                    0.36f, 0.41f, 0.43f, 0.45f, 0.47f, 0.48f, 0.49f, 0.50f,
                                                    0.51f, 0.52f, 0.53f, 0.55f, 0.57f, 0.59f, 0.64f, 0.69f,
                                                    0.74f, 0.79f, 0.84f, 0.89f, 0.94f, 0.99f, 1.0f};

    Handle<Camera> camera_;
    // The physics pass of the row being cast; 0 outside a row (each ray its own pass).
    std::uint64_t rowPass_ = 0;
};

}  // namespace ws::game
