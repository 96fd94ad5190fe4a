#pragma once
// The player on foot: WASD walks along the look direction (shift runs), the scope
// narrows the player camera's field of view (and the look's turn with it, and hides
// the hip crosshair under the scope's reticle), and the weapon object hangs below.
#include "engine/Component.h"
#include "engine/Handle.h"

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

    Handle<GameObject> weaponObject;
    Handle<Camera> playerCamera;
    Handle<MouseLook> look;
    Handle<GameObject> crosshair;
    float walkSpeed = 3.5f;
    float runSpeed = 6.5f;
    float normalFieldOfView = 60.0f;
    float scopedFieldOfView = 15.0f;
    float groundHeight = 0.0f;

  private:
    void Walk(float dt);

    bool scoped_ = false;
};

}  // namespace ws::kit
