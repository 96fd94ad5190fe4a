#pragma once
// The reward-multiplier panel: the player picks 2, 3 or 4 times the bonus, then
// watches an advertisement for it (reward code 21), which the hunting level pays.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class RewardIndex : public Component {
  public:
    static Handle<RewardIndex> instance;
    // The multiplier when no panel is in the scene.
    static constexpr int kDefaultRewardValue = 2;
    // The chosen multiplier of the live panel, or the default.
    static int CurrentRewardValue();

    RewardIndex();
    void Awake() override;

    void Index2() { Choose(2); }
    void Index3() { Choose(3); }
    void Index4() { Choose(4); }
    void updateReward();
    // The panel's "no thanks": the player keeps the plain reward.
    void skipReward2xPanel() {}
    void disableThis();

    int RewardValue = kDefaultRewardValue;  // the scene sets the starting value
    Handle<Text> RewardText;

  private:
    void Choose(int value);
    void ShowRewardText();
};

}  // namespace ws::game
