#pragma once
// Silences a menu's music object on the first frame when sound is switched off.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class GameSound : public Component {
  public:
    void Start() override;

    Handle<GameObject> music;
};

}  // namespace ws::game
