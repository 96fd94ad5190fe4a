#pragma once
// The fortune wheel: one free turn, further turns for a rewarded advertisement.
// A turn lasts a few real seconds and pays the prize it stops on into the gold.
// The game names the store keys of the gold and of the spent free turn.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
class Button;
}  // namespace ws

namespace ws::services {

class FortuneWheel : public Component {
  public:
    static constexpr int kSpinRewardCode = 15;
    static constexpr std::array<int, 8> kPrizes{100, 250, 500, 1000, 150, 300, 2000, 50};
    static constexpr double kSpinSeconds = 3.0;

    static Handle<FortuneWheel> instance;

    FortuneWheel();
    void Awake() override;
    void Start() override;
    // Hiding the wheel stops its turn; the prize of an unfinished turn is not paid.
    void OnDisable() override { spinning_ = false; }

    // The free-turn button: spins while the free turn is unused.
    void FreeTurn();
    // The watch-advertisement-to-spin button: asks for a rewarded advertisement with code 15.
    void WatchAdToSpin();
    // Its grant: the free turn is gone and the wheel spins.
    void _WatchAdToSpin();

    bool IsSpinning() const { return spinning_; }
    int LastPrize() const { return lastPrize_; }
    float angle = 0.0f;  // degrees, for drawing

    // scene data
    struct StoreKeys {
        std::string gold;
        std::string firstSpin;  // 1 once the free turn is spent
    } storeKeys;
    Handle<Button> freeTurnButton;
    Handle<Text> resultText;

  private:
    void Spin();
    static const std::string& Checked(const std::string& key);
    Sequence SpinRoutine(int segment);

    bool spinning_ = false;
    int lastPrize_ = 0;
};

}  // namespace ws::services
