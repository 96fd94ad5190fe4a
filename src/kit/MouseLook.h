#pragma once
// Turns the player's view from the look axes "Mouse X" / "Mouse Y" (mouse or touch),
// scaled by "MouseSensitivity", read every frame so a change applies at once. The
// yaw turns the body, the pitch the camera. It captures the mouse while time runs.
// Through a zoomed view the turn is scaled down with the zoom, so the picture moves
// as far under the mouse as it does unscoped; a shot's kick lifts the view and
// settles back by itself.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::kit {

class MouseLook : public Component {
  public:
    void Start() override;
    void Update() override;

    // Sets the view directly, in degrees (positive yaw right, positive pitch down).
    void SetAngles(float newYaw, float newPitch);
    // The yaw and pitch that point the camera at a world point, the scope's drift
    // allowed for, as a player holds the reticle on a mark against it.
    Vec2 AnglesTowards(const Vec3& worldPoint) const;
    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }
    // Lifts the view by this many degrees of the unzoomed view; it settles back.
    void Kick(float degrees);
    float RecoilOffset() const { return recoil_; }
    // Turns the view this far off the held yaw and pitch, in degrees (the scope's drift).
    void SetSway(Vec2 degrees);
    Vec2 SwayOffset() const { return sway_; }

    // The body that turns with the yaw; empty turns this object only.
    Handle<GameObject> body;
    // Degrees per unit of look input at sensitivity 1.
    float degreesPerUnit = 5.0f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    // The sensitivity read this frame; a store without the key gives the first-run value.
    float sensitivity = 0.4f;
    static constexpr float kDefaultSensitivity = 0.4f;
    // Multiplies the look input: 1 unzoomed, tan(zoomed/2) / tan(normal/2) through a scope.
    float zoomScale = 1.0f;
    // Seconds for the kick to fall to a third of itself.
    float recoilSettleSeconds = 0.08f;

    float yaw = 0.0f;
    float pitch = 0.0f;

  private:
    void Apply();

    float recoil_ = 0.0f;
    Vec2 sway_{0.0f};
};

}  // namespace ws::kit
