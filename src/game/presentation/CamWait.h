#pragma once
// Arranges the rig's weapon view two seconds into the level, once the rig has
// settled, by enabling the kit's rig set-up on the same object.
#include "engine/Component.h"
#include "engine/Sequence.h"

namespace ws::game {

class CamWait : public Component {
  public:
    void Start() override;

  private:
    Sequence EnableRigSetup();
};

}  // namespace ws::game
