#pragma once
// Puts a 2D collider over the middle of the player's view while a shot fired now
// would hit a living animal's body (the weapon's own test: its ray, its range, and
// nothing the fog hides), so that the sights' own 2D trigger sees the target come
// and go. Screen units here are half the view's height, with (0, 0) the view's
// middle, where the rifle points. Nothing in the sights: the collider is off.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class BoxCollider2D;
class Camera;
}  // namespace ws

namespace ws::kit {
class Weapon;
}

namespace ws::game {

class SightTarget : public Component {
  public:
    void LateUpdate() override;

    Handle<BoxCollider2D> box;
    // The player's view the sights sit in; while it is off, nothing is in them.
    Handle<Camera> camera;
    // The weapon whose shot the sights promise; empty means the player controller's.
    Handle<kit::Weapon> weapon;
    // The collider's side, in half view heights: it covers the sights' middle.
    float size = 0.04f;

  private:
    kit::Weapon* Aimed() const;
};

}  // namespace ws::game
