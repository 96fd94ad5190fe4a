#pragma once
// Runs one mission: places the player at the mission's pose, writes the kill target,
// resets the per-mission counters, shows the objectives, answers the combat buttons,
// the sensitivity and pause panels, and, once the kill counter reaches the target,
// pays the reward, awards the stars and shows the win panel. The player's death or
// the end of the clock ends the mission too: input stops and the lose panel names the
// cause, paying and recording nothing. Esc pauses at every moment, and resuming puts
// back exactly what the pause covered (the overlay, a panel, a frozen clock).
// The button flags are the kit's combat-button fields; the mission player reads and
// lowers them. The scene's objects come from the scene builder, as one typed view (Attach).
#include <limits>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "game/missions/MissionSceneObjects.h"
#include "game/progress/ClassWide.h"
#include "kit/CombatButtons.h"

namespace ws {
class GameObject;
}  // namespace ws

namespace ws::game {

class GameController : public kit::CombatButtons {
  public:
    static constexpr double kCoolDownSeconds = 2.0;
    static constexpr double kPanelDelaySeconds = 2.0;
    static constexpr double kStar2Delay = 0.4;
    static constexpr double kStar3Delay = 1.0;
    static constexpr double kListenerDelay = 1.0;
    static constexpr double kRatePromptDelay = 2.0;

    // Where the menu should take the player after the scene this controller leaves by.
    enum class MenuReturn { None, Menu, Briefing, Replay, GateRefused, AllDone };
    // Set by the exits, read (and cleared) by the menu's missions route.
    static ClassWide<MenuReturn> menuReturn;

    GameController();
    void Start() override;
    void Update() override;

    // --- combat buttons -------------------------------------------------------
    void TapClick();
    void OnSensClick();
    void OnContinue();
    void OnPointerDown();
    void OnPointerUp();
    void fireSimple();
    void OnFire();
    void OnCrouch();
    void OnReload();
    void OnNext();
    void OnView();
    void OnGunView();
    void OnGernade();
    void OnHealth();
    void OnVideoAd();

    // --- pause panel ------------------------------------------------------------
    void OnPause();
    void OnPauseResume();
    void OnPauseQuit();
    void OnPauseRestart();
    void OnPauseCross();

    // --- results ---------------------------------------------------------------
    void OnWinRestart();
    void OnWinNext();
    void Later();
    void OnRate();

    // --- the lost mission -------------------------------------------------------
    static constexpr double kDeathPanelDelay = 1.5;
    void OnLoseRestart();
    void OnLoseMenu();
    // Ends the mission as lost (once, and only before a win), naming the cause.
    void Lose(const std::string& cause);
    bool IsLost() const { return lost; }
    // Whether the player's buttons and keys still act: not once the mission is lost.
    bool TakesInput() const { return !lost; }

    // --- scene data -------------------------------------------------------------
    // The scene's objects, handed over once by the scene builder before the mission starts.
    void Attach(const MissionSceneObjects& objects);
    const MissionWorld& World() const { return world_; }
    const MissionHud& Hud() const { return hud_; }
    const MissionCombatButtons& Buttons() const { return buttons_; }
    const MissionPanels& Panels() const { return panels_; }

    // --- state (declaration order of the mission's data) -------------------------
    int levelNumber = 0;
    int totalEnemies = 0;
    int enemiesKilled = 0;
    bool once = false;
    bool gernade1 = true;
    bool health1 = true;
    // The object template the player body is created from.
    std::string playerTemplate = "MissionPlayer";
    float playerHealth = 0.0f, playerMaxHealth = 0.0f, healthP = 0.0f;
    float timeAssigned = 0.0f, timeEnd = 0.0f, timeUsed = 0.0f;
    int healther = 0;
    int totalStarsC1 = 0;

    // The player created at the mission's pose, once there is one.
    Handle<GameObject> player;
    bool lost = false;

  private:
    Sequence SpawnerWait();
    Sequence TapStartWait();
    Sequence GrenadeCoolDown();
    Sequence HealthCoolDown();
    Sequence winPanelScene();
    Sequence star2Wait();
    Sequence star3Wait();
    Sequence waitListern();
    Sequence rateUs();

    void ShowSecondaryButtons(bool shown);
    void FollowStance();
    void SetInputPanelEnabled(bool enabled);
    void LeaveForStart();
    void CheckForLoss();
    void StopPlayerInput();
    Sequence LoseSequence(double delay);

    // What the pause covered, put back on resume.
    struct PauseSnapshot {
        float timeScale = 1.0f;
        bool ingame = true, mipmap = true, playerControl = true, winPanel = false, losePanel = false;
        bool worldParked = false;
        bool pauseKey = false;
    };
    std::optional<PauseSnapshot> paused_;

    MissionWorld world_;
    MissionHud hud_;
    MissionCombatButtons buttons_;
    MissionPanels panels_;

    float loggedSensitivity = std::numeric_limits<float>::quiet_NaN();
    bool wasCrouched = false;
};

}  // namespace ws::game
