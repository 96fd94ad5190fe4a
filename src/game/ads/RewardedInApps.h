#pragma once
// The offers panel of the main menu. So far only the grants the ad manager
// calls for reward codes 4 to 10, with the shared result popup.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class RewardedInApps : public Component {
  public:
    static Handle<RewardedInApps> instance;

    RewardedInApps();
    void Awake() override;

    void _Get2000CoinsAd();
    // Counts the watch; the second one pays 6000 gold.
    void _GoldPackage1();
    void _GoldPackage2();
    void _GoldPackage3();
    void _UnlockAllLevels();
    void _UnlockAllGuns();
    void _UnlockAllGame();

    // scene data
    Handle<GameObject> RewardedPopup;
    Handle<Text> RewardedPopupText;
    Handle<Text> RewardedPopupButtonText;
    Handle<GameObject> watchAgainBtn;
    Handle<GameObject> okBtn;
    Handle<Text> Gold1TimesWatchedText;

  private:
    // A final result offers "CLAIM"; a partial one "OK" and another watch.
    void ShowResult(const std::string& message, bool final);
    void SetTextTimesWatched();
};

}  // namespace ws::game
