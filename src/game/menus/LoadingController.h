#pragma once
// A loading screen that waits 4 seconds of real time and loads the intermediate screen.
#include "engine/Component.h"

namespace ws::game {

class LoadingController : public Component {
  public:
    static constexpr float kSeconds = 4.0f;
    static constexpr int kNextScene = 2;

    LoadingController();
    void Start() override;
    void LoadScene();
};

}  // namespace ws::game
