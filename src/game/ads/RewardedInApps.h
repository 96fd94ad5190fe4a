#pragma once
// The offers panel of the main menu: free gold, gold packs and unlock offers,
// each for watched rewarded advertisements, with one shared result popup.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/progress/ProgressKeys.h"

namespace ws {
class Button;
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class RewardedInApps : public Component {
  public:
    static constexpr int kGoldPackage1Watches = 2;
    static constexpr std::string_view Gold1TimeWatched = keys::Gold1TimesWatched;
    static Handle<RewardedInApps> instance;

    RewardedInApps();
    void Awake() override;
    void Start() override;

    void SetTextTimesWatched();
    void SetButtons();
    void Get2000CoinsAd();
    void _Get2000CoinsAd();
    void GoldPackage1();
    // Counts the watch; the second one pays 6000 gold.
    void _GoldPackage1();
    void GoldPackage2();
    void _GoldPackage2();
    void GoldPackage3();
    void _GoldPackage3();
    void UnlockAllLevels();
    void _UnlockAllLevels();
    void UnlockAllGuns();
    void _UnlockAllGuns();
    void UnlockAllGame();
    void _UnlockAllGame();

    // scene data
    Handle<Text> RewardedPopupText;
    Handle<Text> RewardedPopupButtonText;
    Handle<GameObject> RewardedPopup;
    Handle<GameObject> watchAgainBtn;
    Handle<GameObject> okBtn;
    Handle<GameObject> Unlocklvlsbtn;
    Handle<GameObject> UnlockGunsbtn;
    Handle<Text> Gold1TimesWatchedText;
    Handle<Button> UnlockAllLevelsButton;
    Handle<Button> UnlockAllGunsButton;
    Handle<Button> UnlockAllGameButton;

    // Shows the popup with the message. A final result offers "CLAIM" (the close
    // button); a partial one "OK" and another watch.
    void ShowResult(const std::string& message, bool final);
};

}  // namespace ws::game
