#pragma once
// Plays a cut-scene once: its camera travels from `from` to `to` over `duration`
// seconds of scaled time, then the cut-scene hands the level to the playable rig.
// A key or a click ends it early, so nobody has to sit through it twice.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class CutScenePlayer : public Component {
  public:
    void OnEnable() override;
    void Update() override;

    // Deactivates the cut-scene and activates the rig; a second call does nothing.
    void Finish();
    bool IsFinished() const { return finished_; }

    Handle<GameObject> mover;  // the object carrying the cut-scene's camera
    Handle<GameObject> gameplay;
    // The aiming controls have nothing to aim while the cut-scene runs: hidden until it ends.
    std::vector<Handle<GameObject>> hiddenWhilePlaying;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    float duration = 8.0f;

  private:
    bool SkipPressed() const;

    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace ws::game
