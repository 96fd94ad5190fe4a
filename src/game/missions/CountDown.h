#pragma once
// The mission clock: counts the mission's time limit down on scaled time and shows
// minutes and seconds. Reaching zero ends nothing; the win reads the time left to
// judge the time objective. Its three values are class-wide, so the win sequence
// reads them without a reference; each run of the game starts them afresh.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/progress/ClassWide.h"

namespace ws {
class Text;
}

namespace ws::game {

class CountDown : public Component {
  public:
    static constexpr float kStartSeconds = 300.0f;
    static constexpr double kRefreshSeconds = 0.2;

    static ClassWide<float> timeLeft;
    static ClassWide<bool> stop;
    static ClassWide<bool> finalState;
    // Back to the values a run starts with.
    static void ResetClassWide();

    // "m:ss" of the time left.
    static std::string Format(float seconds);

    void Start() override;
    void Update() override;

    Handle<Text> text;
    // The mission number read on the first frame.
    int levelNumber = 0;

  private:
    Sequence RefreshText();
};

}  // namespace ws::game
