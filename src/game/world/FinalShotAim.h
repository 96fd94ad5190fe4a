#pragma once
// Aims the final-shot bullet at the last animal killed: the frame the kill counter
// reaches the kill target, with the final shot switched on, a flesh mark is put
// on that animal's body and made the bullets' target.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class FinalShotAim : public Component {
  public:
    void Update() override;

    Handle<GameObject> mark;

  private:
    bool aimed = false;
};

}  // namespace ws::game
