#pragma once
// The player on foot: WASD walks along the look direction (shift runs), the scope
// narrows the player camera's field of view (and the look's turn with it, and hides
// the hip crosshair under the scope's reticle), and the weapon object hangs below.
// Scoped, the mouse wheel steps the glass through the weapon's magnifications (up
// away from the player) and "Z" steps up, from the top back to the lowest. Scoping
// out and in keeps the step; a weapon brought to hand starts at its lowest.
// Through the scope the aim drifts (ScopeSway) and Shift holds the breath instead
// of running, with a heartbeat from the weapon's audio source.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "kit/ScopeSway.h"
#include "kit/WeaponStats.h"

namespace ws {
class Camera;
class GameObject;
}  // namespace ws

namespace ws::kit {

class MouseLook;

class PlayerController : public Component {
  public:
    static Handle<PlayerController> instance;

    void Awake() override;
    void Update() override;

    void SetScoped(bool scoped);
    void ToggleScope() { SetScoped(!scoped_); }
    bool IsScoped() const { return scoped_; }
    // What the look's turn is multiplied by through the scope.
    float ScopedLookScale() const;
    // The weapon's glass: its steps, starting at the lowest.
    void UseScope(const WeaponStats& stats);
    // Moves by this many steps, held within the glass's steps.
    void StepZoom(int by);
    int ZoomStep() const { return zoomStep_; }
    int ZoomStepCount() const { return static_cast<int>(scopeSteps.size()); }
    // Of the step in use, over the open view.
    float Magnification() const;

    Handle<GameObject> weaponObject;
    Handle<Camera> playerCamera;
    Handle<MouseLook> look;
    Handle<GameObject> crosshair;
    float walkSpeed = 3.5f;
    float runSpeed = 6.5f;
    float normalFieldOfView = 60.0f;
    // The step in use; UseScope and StepZoom set it from scopeSteps.
    float scopedFieldOfView = 15.0f;
    std::vector<float> scopeSteps;
    // The glass's pattern, from the weapon in hand.
    Reticle reticle = Reticle::Duplex;
    float groundHeight = 0.0f;
    // Set by whatever crouches the player: the drift halves.
    bool crouched = false;
    ScopeSway sway;
    // Multiplies each weapon's drift; 0 keeps the scope steady.
    float swayScale = 1.0f;
    // Holds the breath as Shift does, for a player that presses no keys (the bot).
    bool holdBreath = false;
    std::string heartbeatClip = "heartbeat";
    int heartbeats = 0;

  private:
    // True when the player ran this frame.
    bool Walk(float dt);
    void ReadZoomInput();
    void Sway(float dt, bool ran);
    // The player's field-of-view setting, when there is one, is the open view's.
    void FollowFieldOfViewSetting();

    bool scoped_ = false;
    int zoomStep_ = 0;
};

}  // namespace ws::kit
