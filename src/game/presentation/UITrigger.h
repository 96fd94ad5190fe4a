#pragma once
// Shows an object while a 2D collider is inside this one's trigger.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class UITrigger : public Component {
  public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    Handle<GameObject> weapon;
};

}  // namespace ws::game
