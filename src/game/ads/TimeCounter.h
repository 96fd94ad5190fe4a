#pragma once
// A 5-second countdown shown as a whole number, restarted whenever it becomes
// active or StartTimer is called. Runs on scaled time.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class TimeCounter : public Component {
  public:
    static constexpr float kSeconds = 5.0f;

    TimeCounter();
    void OnEnable() override;
    void Update() override;

    void StartTimer();

    float timeLeft = 0.0f;
    bool decreaseTimer = false;

    // scene data
    Handle<Text> timerText;
};

}  // namespace ws::game
