#pragma once
// A minute-and-second countdown that guards one free-reward flag in the store:
// while stopped the flag reads 1 (the reward may be taken); storing 0 in it, or
// startTimer, starts the countdown, and its end stores 1 again. Runs on scaled
// time. StaticTime and VideoTime differ only in key and automatic length.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class RewardCountdown : public Component {
  public:
    static constexpr double kRefreshSeconds = 0.2;

    RewardCountdown(std::string_view allowKey, float automaticSeconds);

    void Start() override;
    void Update() override;

    void startTimer(float from);
    // Whole minutes, then seconds rounded to two digits: "1:59", "0:05".
    static std::string Format(float minutes, float seconds);

    // scene data
    Handle<Text> Statictext;

    float timeLeft = 300.0f;
    bool stop = true;
    float minutes = 0.0f;
    float seconds = 0.0f;
    bool once = true;  // an automatic start is still allowed

  private:
    Sequence DisplayRoutine();

    std::string allowKey_;
    float automaticSeconds_;
};

}  // namespace ws::game
