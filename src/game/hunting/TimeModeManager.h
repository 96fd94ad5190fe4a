#pragma once
// The countdown of a time-mode hunting level: the level controller starts it
// with the level's limit once the level is playable, it shows the time left on
// scaled time and fails the level once when the time is used up.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class TimeModeManager : public Component {
  public:
    TimeModeManager();

    void Start() override;
    void Update() override;

    void StartTimer();
    void DecreseTime();

    // "hh:mm:ss" of whole seconds; the sign of an overrun is not shown.
    static std::string FormatTime(float seconds);

    float timeLeft = 0.0f;
    bool decreaseTimer = false;
    std::vector<int> LevelTimerAmount;
    Handle<Text> Timer;
    bool hasCalledfailed = false;
};

}  // namespace ws::game
