#pragma once
// Runs one hunting level: reads the level number, prepares the scene for a herd
// or a wave level, watches the kill counter and the death flag on the store, and
// runs the clear and fail sequences with their rewards, the pause panel and the
// walk/drive switch. One scene serves every level; the per-level tables and the
// scene's objects come from the scene builder, as one typed view (Attach).
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "game/ads/StoreLinks.h"
#include "game/hunting/HuntingSceneObjects.h"
#include "game/progress/ClassWide.h"

namespace ws {
class Camera;
}

namespace ws::game {

class GameplayControl : public Component {
  public:
    GameplayControl();

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- level controller ----------------------------------------------------
    void SetTargetText();
    void HideLargeBAnner();
    void DisableLoading();

    // --- results -------------------------------------------------------------
    void LevelClear();
    void EnableWinPanel();
    void UnlockNextLevel();
    void Level1Clear();
    void ShowLevelClearAds();
    void winPanelControlsActivate();
    void OnWinNext();
    void TAPTOCONTINUE_NEXT();
    void WinNextDefinition();
    void Get2XCoins();
    void _Get2XCoins();
    void _Get2XCoinsPanel();
    void LevelFailed();
    void SkipLevel();
    void _SkipLevel();
    void GiveGold(int amount);

    // --- pause, settings, control scheme ----------------------------------------
    void OnPause();
    void OnPauseOut();
    void OnResume();
    void OnMainMenu();
    void OnRestart();
    void OnSound();
    void OnMusic();
    void OnAutoFire();
    void AdjustSound();
    void OnMouseSensitivity();
    void SwitchControls();
    void OnRateUS_Button();
    void OnMoreGames();
    void removeAd();
    void PrintData();
    void SetFrameRateAndQuality();

    // --- what the player is told while hunting -------------------------------------
    // A shot reached a living animal: the hit marker flashes (red when it killed).
    void ShowHitMarker();
    // The kill counter moved to `kills`.
    void ShowKillNotice(int kills);
    // An animal (species, may be empty) struck the player; `killed` when it was the last blow.
    void ShowPlayerHurt(const std::string& species, bool killed);
    // Beside the bullets left: the magazine's size, and "RELOADING" while it refills.
    void ShowMagazine(int magazineSize, bool reloading);
    // "Killed by a lion", "Killed by an alligator".
    static std::string KilledByText(const std::string& species);
    const std::string& DeathCause() const { return deathCause; }

    static bool IsHerdLevel(int level);
    // Kills that clear a herd level (28 for a multiple of 5 outside the table).
    static int HerdKillTarget(int level);
    // Gold paid for clearing a level, from "LevelCount" / 10.
    static int GoldForMultiplier(int multiplier) { return 200 + 50 * multiplier; }

    // --- class-wide state ------------------------------------------------------
    static Handle<GameplayControl> instance;
    static std::string _TimeMode_PP;
    static ClassWide<bool> loadingGameplay;

    // --- own state ---------------------------------------------------------------
    bool isDebugLevel = false;
    int debugLevelNumber = 1;
    bool onceTimeStart = false;
    bool allowUpdate = false;
    bool failOnce = true;
    bool winOnce = false;
    int levelNumber = 1;
    int totalEnemies = 0;
    int enemiesKilled = 0;
    int playerKill = 0;
    int goldAssign = 0;
    int goldMultiplier = 0;
    int Controls = 1;
    bool isTesting = false;
    int testIndex = 1;
    int counter = 0;

    // --- scene data -----------------------------------------------------------------
    // The scene's objects, handed over once by the scene builder before the level wakes.
    void Attach(const HuntingSceneObjects& objects);
    const HuntingLevelTables& Levels() const { return levels_; }
    const HuntingHud& Hud() const { return hud_; }
    const HuntingPanels& Panels() const { return panels_; }
    const HuntingWorld& World() const { return world_; }
    const HuntingVehicle& Vehicle() const { return vehicle_; }

    std::string hurtClip = "player_hit";
    std::string EnterCar = "EnterCar", ExitCar = "ExitCar";
    Color Whitecolor{1, 1, 1, 1};
    Color BrownColor{0.55f, 0.42f, 0.28f, 1};
    // Found at run time: the camera of the object tagged "MainCamera".
    Handle<Camera> mainCamera;

    // Store addresses opened by the rate and more-games buttons.
    std::string storeDetailsAddress{links::StoreDetailsPage};
    std::string developerPageAddress{links::DeveloperPage};

  private:
    Sequence ArmAtEndOfFrame();
    Sequence WaitForCamera();
    Sequence ClearSequence();
    // The clear's reveal (animals away, results up) runs once a final shot on screen
    // is over, `beat` real seconds after it; at once when there is none.
    void AfterFinalShot(void (GameplayControl::*reveal)(), double beat);
    Sequence RevealAfterFinalShot(void (GameplayControl::*reveal)(), double beat);
    // The banner steps aside while the final shot flies: its view is the whole window.
    Sequence BannerOffDuringFinalShot();
    bool FinalShotOnScreen() const;
    void HideAnimalsAfterClear();
    Sequence FailSequence();
    Sequence SkipSequence();
    Sequence LoadSceneAfterRealtime(int sceneIndex, double seconds);
    Sequence LeaveScene(int sceneIndex);
    void FirstFrameSetup();
    void CheckCounters();
    void SetMinimapShown(bool shown);
    void SetMarkerOverlayEnabled(bool enabled);
    void HideVehicleCanvas();
    void BindOperations();
    void FadeFeedback();

    // Scaled seconds each piece of feedback has left on screen.
    float hitMarkerLeft = 0.0f;
    float killNoticeLeft = 0.0f;
    float damageEdgeLeft = 0.0f;
    std::string deathCause;

    Tween herdArrival;
    bool spawnsKeptForFinalShot = false;

    HuntingLevelTables levels_;
    HuntingHud hud_;
    HuntingPanels panels_;
    HuntingWorld world_;
    HuntingVehicle vehicle_;
};

}  // namespace ws::game
