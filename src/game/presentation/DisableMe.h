#pragma once
// A panel that closes itself: every activation schedules one call of killMe
// after `time` seconds of game time.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class DisableMe : public Component {
  public:
    static Handle<DisableMe> instance;

    DisableMe();
    void Awake() override;
    void OnEnable() override;
    void killMe();

    Handle<GameObject> panel;
    float time = 2.0f;
};

}  // namespace ws::game
