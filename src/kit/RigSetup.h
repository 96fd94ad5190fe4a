#pragma once
// Arranges the weapon view of a player rig when it becomes enabled: one camera
// draws the world and the weapon, or a second camera draws the weapon on top.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Camera;
class GameObject;
}  // namespace ws

namespace ws::kit {

class RigSetup : public Component {
  public:
    void OnEnable() override;

    bool IsArranged() const { return arranged_; }

    Handle<GameObject> weaponObject;
    // Empty: the world camera also draws the weapon.
    Handle<Camera> weaponCamera;
    Handle<Camera> worldCamera;

  private:
    bool arranged_ = false;
};

}  // namespace ws::kit
