#pragma once
// The "HEADSHOT" notice of the HUD: shown for a moment after each head shot of the
// player's that kills an NPC. A head's body part tells every notice in the scene.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::kit {

class HeadShotNotice : public Component {
  public:
    // Tells every notice of the runtime.
    static void Announce(Runtime& runtime);

    void Start() override;
    void Update() override;
    void Show();

    // The object shown (a text saying "HEADSHOT"); empty means this object's first child.
    Handle<GameObject> notice;
    float showSeconds = 1.2f;
    int shown = 0;

  private:
    GameObject* Target() const;

    float left_ = 0.0f;
};

}  // namespace ws::kit
