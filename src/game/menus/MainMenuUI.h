#pragma once
// The main menu scene's controller. So far only what the ad manager's grants
// reach: the live instance, paying gold and the free-gold grant with its popup.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class MainMenuUI : public Component {
  public:
    static constexpr int kFreeGold = 2000;

    static Handle<MainMenuUI> instance;

    MainMenuUI();
    void Awake() override;

    // "gold" grows by the amount.
    void GiveGold(int amount);
    // Grant of the free-gold advertisement (it pays 2000, whatever the name says).
    void _Get100Coins();
};

}  // namespace ws::game
