#pragma once
// The briefing's loading screen: once shown it waits a few seconds of real time and
// loads the mission scene. The menu's other loading screen, towards the hunting
// level, stays as it is.
#include "engine/Component.h"

namespace ws::game {

class MissionLoading : public Component {
  public:
    static constexpr double kSeconds = 4.0;

    MissionLoading();
    void Start() override;
    void LoadScene();

    int targetScene = 4;

  private:
    Sequence WaitAndLoad();
};

}  // namespace ws::game
