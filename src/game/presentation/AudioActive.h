#pragma once
// The ambient sound of a level: two seconds into it, one of three sound objects
// is switched on by the level number (levels 1 to 30).
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class AudioActive : public Component {
  public:
    static constexpr double kDelaySeconds = 2.0;

    void Start() override;
    // Which of sound1 to sound3 plays on a level: 1 to 3, or 0 for none.
    static int SoundForLevel(int level);

    Handle<GameObject> sound1, sound2, sound3, sound4, sound5;

  private:
    Sequence ActivateSound();

    int levelNumber = 0;
};

}  // namespace ws::game
