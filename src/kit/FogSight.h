#pragma once
// How far the eye sees through the runtime's fog, as the fog is drawn: the render
// settings' fog, its distances scaled by the sky shown last. Beyond it what the fog
// leaves of an object's own colour is below kHidesBelow, and the object is hidden.
// The sky is looked up once a scene (again only after a load), so asking every
// frame costs no search and allocates nothing.
#include <cstdint>

#include "engine/Handle.h"

namespace ws {
class Runtime;
class Sky;
}  // namespace ws

namespace ws::kit {

class FogSight {
  public:
    static constexpr float kHidesBelow = 0.2f;

    // The runtime's, made on first use.
    static FogSight& Of(Runtime& runtime);
    static float HidingDistance(Runtime& runtime) { return Of(runtime).HidingDistance(); }

    explicit FogSight(Runtime& runtime) : runtime_(runtime) {}
    float HidingDistance();

  private:
    float SkyScale();

    Runtime& runtime_;
    Handle<Sky> sky_;
    std::uint64_t epoch_ = ~std::uint64_t{0};
    std::uint64_t loads_ = ~std::uint64_t{0};
};

}  // namespace ws::kit
