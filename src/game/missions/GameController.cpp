/*
 * Runs a mission from the player's arrival to the results. Start places the player, resets the
 * run's counters in the store and has time frozen behind the tap overlay. Update copies the store
 * into the texts and starts the win sequence once the kills reach the target. That sequence works
 * out stars and pay from the store and the CountDown clock. The ways out set menuReturn before
 * they load the start scene, so the reason for leaving is known there.
 */
#include "game/missions/GameController.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"
#include "services/minimap/MiniMap.h"
#include "services/touch/TouchInputPanel.h"

namespace ws::game {

// Static, so the value outlives this component when the scene changes.
GameController::MenuReturn GameController::menuReturn = GameController::MenuReturn::None;

namespace {

constexpr const char* kMainCameraTag = "MainCamera";
// Marks the world camera while it is parked, so that OnPauseResume can find it again.
constexpr const char* kParkedCameraTag = "Stone";
constexpr const char* kUiCameraTag = "UICam";
constexpr int kStartScene = 0;

// Does nothing for a handle without a live object, so such a scene reference may be empty.
void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.TryGet()) live->SetActive(shown);
}

void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* live = text.TryGet()) live->text = value;
}

// Gives the shortest text that reads back as the same float, such as 0.4 for 0.4f. to_chars writes
// no terminator, so the string's end comes from result.ptr.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The camera that draws the world steps aside for the interface camera, and back.
void ParkWorldCamera(GameObject& uiCamera) {
    // The world camera is looked up before the interface camera takes the main tag; in the other
    // order the search could find the interface camera. On a repeated call it may find just that
    // one, and the comparison keeps it from being parked.
    if (GameObject* world = Runtime::Current().FindWithTag(kMainCameraTag); world && world != &uiCamera)
        world->tag = kParkedCameraTag;
    uiCamera.tag = kMainCameraTag;
}

}  // namespace

GameController::GameController() {
    // CombatKeys invokes several of these operations by their exact strings, so a name changed
    // here must be changed there too.
    Bind("TapClick", &GameController::TapClick);
    Bind("OnSensClick", &GameController::OnSensClick);
    Bind("OnContinue", &GameController::OnContinue);
    Bind("OnPointerDown", &GameController::OnPointerDown);
    Bind("OnPointerUp", &GameController::OnPointerUp);
    Bind("fireSimple", &GameController::fireSimple);
    Bind("OnFire", &GameController::OnFire);
    Bind("OnCrouch", &GameController::OnCrouch);
    Bind("OnReload", &GameController::OnReload);
    Bind("OnNext", &GameController::OnNext);
    Bind("OnView", &GameController::OnView);
    Bind("OnGunView", &GameController::OnGunView);
    Bind("OnGernade", &GameController::OnGernade);
    Bind("OnHealth", &GameController::OnHealth);
    Bind("OnVideoAd", &GameController::OnVideoAd);
    Bind("OnPause", &GameController::OnPause);
    Bind("OnPauseResume", &GameController::OnPauseResume);
    Bind("OnPauseQuit", &GameController::OnPauseQuit);
    Bind("OnPauseRestart", &GameController::OnPauseRestart);
    Bind("OnPauseCross", &GameController::OnPauseCross);
    Bind("OnWinRestart", &GameController::OnWinRestart);
    Bind("OnWinNext", &GameController::OnWinNext);
    Bind("Later", &GameController::Later);
    Bind("OnRate", &GameController::OnRate);
}

// ---------------------------------------------------------------------------
// Start and the frame

void GameController::Start() {
    ProgressStore& store = Store();
    UICamera->tag = kUiCameraTag;
    levelNumber = store.GetInt(keys::LevelCount, 0);

    if (missions::IsMission(levelNumber)) {
        StartSequence(SpawnerWait());
        // Mission numbers count from 1 and the list from 0: mission 3 takes its position and
        // rotation from entry 2.
        const GameObject& pose = *Players.at(static_cast<std::size_t>(levelNumber - 1));
        player = Resources::Instantiate(playerTemplate, pose.transform.Position(), pose.transform.Rotation());
        // The map is the player's: it centres on him wherever the mission puts him.
        if (services::MiniMap* map = services::MiniMap::instance.TryGet())
            map->SetFollowTarget(player.TryGet());
        // Must be stored before totalEnemies is read further down; the win test depends on it.
        store.SetInt(keys::TotalEnemies, missions::KillTarget(levelNumber));
    } else {
        Log::Warning("Mission " + std::to_string(levelNumber) + " does not exist: no player and no enemies");
    }

    if (store.GetInt(keys::Gernade, 0) == 0) {
        Show(gernadeButton, false);
        Show(gernadeCount, false);
    }

    Time::SetTimeScale(1.0f);

    const int primary = store.GetInt(keys::PrimaryWeapon, 0);
    // For weapons 1 to 5 exactly one of the two fire buttons is shown. Any other number leaves
    // both as the scene has them.
    if (primary >= 1 && primary <= 5) {
        const bool burst = store.GetInt(keys::RifleBurst(primary), 0) == 1;
        Show(burstFire, burst);
        Show(simpleFire, !burst);
    }

    // The slider has to take the stored sensitivity here, because Update writes the slider's value
    // back each frame and would otherwise replace the player's setting with the scene's.
    mouseSlider->SetValueWithoutNotify(store.GetFloat(keys::MouseS, 0.0f));

    // These keys describe the current run only. Left over from an earlier win, they would light
    // stars on the result panel that this run did not earn.
    store.SetInt(keys::Star2, 0);
    store.SetInt(keys::Star3, 0);
    store.SetInt(keys::HeadShots, 0);
    gernade1 = true;
    health1 = true;
    once = true;

    AudioSettings::Reset(SpeakerMode::Surround);

    // Cleared before the first Update compares kills with the target; an old count could otherwise
    // win the mission at once.
    store.SetInt(keys::EnemyKilled, 0);
    totalEnemies = store.GetInt(keys::TotalEnemies, 0);
    SetText(healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    SetText(grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));

    if (missions::IsMission(levelNumber)) {
        const missions::Objectives lines = missions::ObjectiveLines(levelNumber);
        SetText(mission1, "Mission Complete");
        SetText(mission2, lines.second);
        SetText(mission3, lines.third);
    }

    StartSequence(TapStartWait());
}

void GameController::Update() {
    ProgressStore& store = Store();
    SetText(grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));
    // Said when it changes: once a frame it would bury every other line of the log.
    const float sensitivity = store.GetFloat(keys::MouseS, 0.0f);
    if (sensitivity != loggedSensitivity) {
        loggedSensitivity = sensitivity;
        Log::Info(FloatText(sensitivity));
    }
    // Written after the read above, so a moved slider is stored in this frame and logged in the
    // next.
    store.SetFloat(keys::MouseS, mouseSlider->Value());
    SetText(healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    totalEnemies = store.GetInt(keys::TotalEnemies, 0);
    enemiesKilled = store.GetInt(keys::EnemyKilled, 0);
    SetText(numberEnemies, std::to_string(enemiesKilled) + " / " + std::to_string(totalEnemies));
    // Also past the target: a grenade can drop two enemies in one frame.
    const bool reached = enemiesKilled == totalEnemies || (totalEnemies > 0 && enemiesKilled > totalEnemies);
    if (reached && once) {
        // Lowered first, because the kills stay at the target in the following frames and would
        // start the win, and its pay, again.
        once = false;
        StartSequence(winPanelScene());
        StartSequence(rateUs());
    }
}

// Waiting for the end of the frame lets Start finish, so the player and the kill target exist
// before the spawner wakes.
Sequence GameController::SpawnerWait() {
    co_await EndOfFrame();
    spawner->SetActive(true);
}

// The wait puts the freeze after Start has set the time scale to 1; in the other order Start would
// undo it.
Sequence GameController::TapStartWait() {
    co_await EndOfFrame();
    tapStart->SetActive(true);
    // The camp waits behind the overlay: poachers do not shoot, nor the clock run, at a
    // player who has not started yet. The tap sets time going.
    Time::SetTimeScale(0.0f);
}

// ---------------------------------------------------------------------------
// Combat buttons

void GameController::ShowSecondaryButtons(bool shown) {
    // Crouching hides this group; OnPointerDown and OnFire bring it back.
    for (const Handle<GameObject>* object :
         {&bulleteCount, &gernadeCount, &gernader, &sit, &reloader, &zoom, &gunChange})
        Show(*object, shown);
}

void GameController::TapClick() {
    tapStart->SetActive(false);
    Time::SetTimeScale(1.0f);
}

// CombatKeys sees the time scale of 0 and sends no combat input until OnContinue.
void GameController::OnSensClick() {
    Time::SetTimeScale(0.0f);
    sensPanel->SetActive(true);
}

void GameController::OnContinue() {
    Time::SetTimeScale(1.0f);
    sensPanel->SetActive(false);
}

void GameController::OnPointerDown() {
    ShowSecondaryButtons(true);
    fire = true;
}

void GameController::OnPointerUp() {
    fire = false;
}

// Unlike OnFire, leaves the secondary buttons alone, so those hidden by crouching stay hidden.
void GameController::fireSimple() {
    fire = true;
}

void GameController::OnFire() {
    ShowSecondaryButtons(true);
    fire = true;
}

void GameController::OnCrouch() {
    ShowSecondaryButtons(false);
    crouch = true;
}

// Only notes the request, as the next three methods do; the reloading itself does not happen here.
void GameController::OnReload() {
    reload = true;
}

void GameController::OnNext() {
    next = true;
}

void GameController::OnView() {
    view = true;
}

void GameController::OnGunView() {
    gunView = true;
}

// Spends one grenade if the cool-down is over and the stock is not 0. With 3 in stock, a press
// stores 2, shows 2 and raises the flag; a second press during the cool-down returns before it
// touches the stock.
void GameController::OnGernade() {
    if (!gernade1) return;
    ProgressStore& store = Store();
    // A scratch field shared with OnHealth: it holds whichever stock was read last, before the
    // deduction.
    healther = store.GetInt(keys::Gernade, 0);
    if (healther == 0) return;
    store.SetInt(keys::Gernade, healther - 1);
    gernade = true;
    SetText(grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));
    StartSequence(GrenadeCoolDown());
}

// Follows the same steps as OnGernade but has its own gate, so throwing a grenade does not block a
// health pack.
void GameController::OnHealth() {
    if (!health1) return;
    ProgressStore& store = Store();
    healther = store.GetInt(keys::Health, 0);
    if (healther == 0) return;
    store.SetInt(keys::Health, healther - 1);
    healthInc = true;
    SetText(healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    StartSequence(HealthCoolDown());
}

// The gate is shut at the start and opened after the wait, which limits use to one per cool-down
// however often the button is pressed.
Sequence GameController::GrenadeCoolDown() {
    gernade1 = false;
    co_await Wait(kCoolDownSeconds);
    gernade1 = true;
}

Sequence GameController::HealthCoolDown() {
    health1 = false;
    co_await Wait(kCoolDownSeconds);
    health1 = true;
}

void GameController::OnVideoAd() {}

// ---------------------------------------------------------------------------
// Pause panel

void GameController::SetInputPanelEnabled(bool enabled) {
    if (GameObject* carrier = inspectorVar.TryGet())
        if (auto* panel = carrier->GetComponent<services::TouchInputPanel>()) panel->SetEnabled(enabled);
}

// Freezes time, hands the main tag to the interface camera and swaps the in-game objects for the
// pause panel. OnPauseResume reverses these steps, so a step added here needs its counterpart
// there.
void GameController::OnPause() {
    Time::SetTimeScale(0.0f);
    ParkWorldCamera(*UICamera);
    // With AdsUnlock at 1 the web object is not shown and the touch panel keeps its state.
    if (Store().GetInt(keys::AdsUnlock, 0) != 1) {
        SetInputPanelEnabled(false);
        Show(web, true);
    }
    Show(playerControl, false);
    pausePanell->SetActive(true);
    Show(ingame, false);
    Show(mipmap, false);
}

void GameController::OnPauseResume() {
    if (GameObject* parked = Runtime::Current().FindWithTag(kParkedCameraTag)) parked->tag = kMainCameraTag;
    UICamera->tag = kUiCameraTag;
    // Done whatever AdsUnlock holds: where the pause did not change these two, setting them again
    // makes no difference.
    SetInputPanelEnabled(true);
    Show(web, false);
    Show(mipmap, true);
    Show(ingame, true);
    Show(playerControl, true);
    pausePanell->SetActive(false);
    Time::SetTimeScale(1.0f);
}

// Shared exit of the pause panel. The pause left the time scale at 0, so it goes back to 1 before
// the next scene loads.
void GameController::LeaveForStart() {
    Show(loadingText, true);
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(0.0f);
    Runtime::Current().LoadScene(kStartScene);
}

void GameController::OnPauseQuit() {
    menuReturn = MenuReturn::Menu;
    LeaveForStart();
}

// LevelCount is not touched, so the replay is of the same mission.
void GameController::OnPauseRestart() {
    Store().SetInt(keys::InGame, 1);
    menuReturn = MenuReturn::Replay;
    LeaveForStart();
}

void GameController::OnPauseCross() {
    Time::SetTimeScale(1.0f);
    pausePanell->SetActive(false);
}

// ---------------------------------------------------------------------------
// Results

Sequence GameController::winPanelScene() {
    // Stars and pay are stored before the first wait, so leaving during the delay does not lose
    // them. The panel and its stars follow afterwards.
    ProgressStore& store = Store();
    Time::SetTimeScale(1.0f);
    timeAssigned = static_cast<float>(store.GetInt(keys::Time, 0));
    // Taken at once, since the clock may still be running during the panel's delay. A limit of 300
    // with 180 left gives 120 seconds used.
    timeEnd = CountDown::timeLeft;
    timeUsed = timeAssigned - timeEnd;
    playerHealth = store.GetFloat(keys::PlayerHealth, 0.0f);
    playerMaxHealth = store.GetFloat(keys::PlayerMax, 0.0f);
    // A maximum of 0 leaves the per cent undefined, and no health test is met.
    healthP = playerMaxHealth != 0.0f ? playerHealth / playerMaxHealth * 100.0f
                                      : std::numeric_limits<float>::quiet_NaN();

    const int n = levelNumber;
    if (missions::IsMission(n)) {
        const missions::WinRecord record{timeUsed, healthP, store.GetInt(keys::HeadShots, 0)};
        // The done flag is written only up to mission 29, while the stars below are stored for
        // each mission. ModeHandler reads the flag of level 1.
        if (n <= 29) store.SetInt(keys::Level(n), 1);
        store.SetInt(keys::MissionStar(n, 1), 1);
        // The two stars are judged separately, so the third can be earned without the second.
        // Mission stars are only ever set to 1 here, so a weaker replay keeps those already won.
        const bool two = missions::StarTwoEarned(n, record);
        const bool three = missions::StarThreeEarned(n, record);
        // Mission 1 records its third star before its second.
        if (n == 1 && three) {
            store.SetInt(keys::Star3, 1);
            store.SetInt(keys::MissionStar(n, 3), 1);
        }
        if (two) {
            store.SetInt(keys::Star2, 1);
            store.SetInt(keys::MissionStar(n, 2), 1);
        }
        if (n != 1 && three) {
            store.SetInt(keys::Star3, 1);
            store.SetInt(keys::MissionStar(n, 3), 1);
        }
        const missions::Reward reward = missions::MissionReward(n);
        // The pay is added to the stored total, but the text shows this win's share alone. No
        // check is made for an earlier win, so a replay pays again.
        store.AddInt(keys::Cash, reward.cash);
        SetText(cash, std::to_string(reward.cash));
        store.AddInt(keys::Gold, reward.gold);
        SetText(gold, std::to_string(reward.gold));
    }

    Show(mipmap, false);
    Show(ingame, false);
    Show(winSound, true);
    Show(playerControl, false);
    co_await Wait(kPanelDelaySeconds);

    winPanel->SetActive(true);
    ParkWorldCamera(*UICamera);
    if (store.GetInt(keys::AdsUnlock, 0) != 1) {
        SetInputPanelEnabled(false);
        Show(web, true);
    }
    // Needs no test: completing the mission is what earns the first star.
    star1->SetActive(true);
    Show(InGameUI, false);
    // Reads the keys of this run, not the lasting mission stars, so the panel shows what was
    // earned just now.
    if (store.GetInt(keys::Star2, 0) == 1) StartSequence(star2Wait());
    if (store.GetInt(keys::Star3, 0) == 1) StartSequence(star3Wait());
}

Sequence GameController::star2Wait() {
    co_await Wait(kStar2Delay);
    star2->SetActive(true);
}

Sequence GameController::star3Wait() {
    co_await Wait(kStar3Delay);
    star3->SetActive(true);
    // The muting hangs on the third star: it comes kListenerDelay after that star appears, and not
    // at all in a run without it.
    StartSequence(waitListern());
}

Sequence GameController::waitListern() {
    co_await Wait(kListenerDelay);
    AudioListener::SetVolume(0.0f);
}

// Starts together with winPanelScene, so its delay counts from the win and not from the moment the
// panel appears.
Sequence GameController::rateUs() {
    co_await Wait(kRatePromptDelay);
    if (Store().GetInt(keys::Rated, 0) != 1 && missions::AsksForRating(levelNumber)) rateU->SetActive(true);
}

// Sets no time scale, because the win sequence has already put it to 1.
void GameController::OnWinRestart() {
    Show(loadingText, true);
    AudioListener::SetVolume(0.0f);
    Store().SetInt(keys::InGame, 1);
    menuReturn = MenuReturn::Replay;
    Runtime::Current().LoadScene(kStartScene);
}

// Tries the outcomes in order: no mission played, last mission won, chapter gate refused, next
// mission. The last mission returns before the increment, so LevelCount cannot be moved past it.
void GameController::OnWinNext() {
    ProgressStore& store = Store();
    Show(loadingText, true);
    AudioListener::SetVolume(0.0f);
    const int won = store.GetInt(keys::LevelCount, 0);
    // No mission was being played: there is nothing to go on to.
    if (won < missions::kFirstMission) {
        menuReturn = MenuReturn::Menu;
        Runtime::Current().LoadScene(kStartScene);
        return;
    }
    if (won >= missions::kLastMission) {
        menuReturn = MenuReturn::AllDone;
        Runtime::Current().LoadScene(kStartScene);
        return;
    }
    if (const std::optional<missions::ChapterGate> gate = missions::GateAfter(won)) {
        // Each stored star counts 1 and a missing one 0, so a gate over missions 1 to 10 could
        // total 30 at most. If it needed 20, then 19 would refuse and 20 would pass.
        int total = 0;
        for (int mission = gate->first; mission <= gate->last; ++mission)
            for (int star = 1; star <= 3; ++star) total += store.GetInt(keys::MissionStar(mission, star), 0);
        totalStarsC1 = total;
        if (total < gate->needed) {
            if (gate->first > 1) Log::Info("ending level");
            // A refusal sets InGameL instead of InGame and leaves LevelCount on the mission just
            // won.
            store.SetInt(keys::InGameL, 1);
            menuReturn = MenuReturn::GateRefused;
            Runtime::Current().LoadScene(kStartScene);
            return;
        }
    }
    store.SetInt(keys::InGame, 1);
    // The only place here that advances the mission: after winning 7 the store holds 8 when the
    // start scene loads.
    store.SetInt(keys::LevelCount, won + 1);
    menuReturn = MenuReturn::Briefing;
    Runtime::Current().LoadScene(kStartScene);
}

void GameController::Later() {
    rateU->SetActive(false);
}

void GameController::OnRate() {
    rateU->SetActive(false);
}

}  // namespace ws::game
