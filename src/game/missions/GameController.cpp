/*
 * Runs a mission from its first frame to its result: places the player, keeps the counters
 * current, turns button operations into flags and handles pause, win and loss. Attach has to hand
 * over the scene objects before Start, which uses the interface camera at once. Update compares
 * the stored kill counts, starts the win sequence when the target is met, then looks for a loss.
 * Both results share the latch named once, so whichever comes first shuts out the other. The ways
 * out of the level set menuReturn and load the start scene.
 */
#include "game/missions/GameController.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"
#include "kit/AutoplayBot.h"
#include "kit/MissionPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/SoldierAi.h"
#include "services/minimap/MiniMap.h"
#include "services/touch/TouchInputPanel.h"

namespace ws::game {

// Class-wide, so the value outlives this controller when the scene changes.
ClassWide<GameController::MenuReturn> GameController::menuReturn{GameController::MenuReturn::None};

namespace {

// The tags also record which camera is in charge: while the interface camera holds the main tag,
// the world camera carries the parked one, and resuming finds it by that.
constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kParkedCameraTag = "Stone";
constexpr const char* kUiCameraTag = "UICam";
constexpr int kStartScene = 0;

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.TryGet()) live->SetActive(shown);
}

void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* live = text.TryGet()) live->text = value;
}

// Gives the shortest text that reads back as the same float, whatever the locale: 0.4f becomes
// "0.4".
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The camera that draws the world steps aside for the interface camera, and back.
void ParkWorldCamera(GameObject& uiCamera) {
    // On a second call the lookup can return the interface camera itself, which is skipped, so the
    // world camera keeps its parked tag.
    if (GameObject* world = Runtime::Current().FindWithTag(kMainCameraTag); world && world != &uiCamera)
        world->tag = kParkedCameraTag;
    uiCamera.tag = kMainCameraTag;
}

}  // namespace

// Operations are invoked by these names. CombatKeys passes several of them as strings, so renaming
// one here without the other silences its key.
GameController::GameController() {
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
    Bind("OnLoseRestart", &GameController::OnLoseRestart);
    Bind("OnLoseMenu", &GameController::OnLoseMenu);
}

void GameController::Attach(const MissionSceneObjects& objects) {
    world_ = objects.world;
    hud_ = objects.hud;
    buttons_ = objects.buttons;
    panels_ = objects.panels;
}

// ---------------------------------------------------------------------------
// Start and the frame

void GameController::Start() {
    ProgressStore& store = Store();
    world_.UICamera->tag = kUiCameraTag;
    levelNumber = store.GetInt(keys::LevelCount, 0);

    if (missions::IsMission(levelNumber)) {
        // The sequence waits for the end of the frame, so the player is placed and the kill count
        // reset before the spawner becomes active.
        StartSequence(SpawnerWait());
        // Missions count from 1 and the poses from 0, so mission 3 uses Players entry 2.
        const GameObject& pose = *world_.Players.at(static_cast<std::size_t>(levelNumber - 1));
        player = Resources::Instantiate(playerTemplate, pose.transform.Position(), pose.transform.Rotation());
        // The map is the player's: it centres on him wherever the mission puts him.
        if (services::MiniMap* map = services::MiniMap::instance.TryGet())
            map->SetFollowTarget(player.TryGet());
        store.SetInt(keys::TotalEnemies, missions::KillTarget(levelNumber));
    } else {
        Log::Warning("Mission " + std::to_string(levelNumber) + " does not exist: no player and no enemies");
    }

    if (store.GetInt(keys::Gernade, 0) == 0) {
        // Hiding the slot also settles later calls: ShowSecondaryButtons shows the counter only
        // while the slot is active.
        Show(buttons_.gernadeButton, false);
        Show(buttons_.gernadeCount, false);
    }

    // Time runs only to the end of this frame, when TapStartWait freezes it behind the overlay.
    Time::SetTimeScale(1.0f);

    const int primary = store.GetInt(keys::PrimaryWeapon, 0);
    // With any other weapon number both fire buttons keep the state the scene gave them.
    if (primary >= 1 && primary <= 5) {
        const bool burst = store.GetInt(keys::RifleBurst(primary), 0) == 1;
        Show(buttons_.burstFire, burst);
        Show(buttons_.simpleFire, !burst);
    }

    // Loads the stored setting without raising the slider's change event. It has to happen before
    // the first Update, which writes the slider's value back to the store.
    panels_.mouseSlider->SetValueWithoutNotify(store.GetFloat(keys::MouseS, 0.0f));

    // These values belong to one attempt. winPanelScene reads them, so leftovers from the last
    // mission would show stars or count head shots that were not earned in this one.
    store.SetInt(keys::Star2, 0);
    store.SetInt(keys::Star3, 0);
    store.SetInt(keys::HeadShots, 0);
    gernade1 = true;
    health1 = true;
    once = true;

    AudioSettings::Reset(SpeakerMode::Surround);

    // Must be cleared before the first Update, or the kills of the last mission could meet this
    // one's target at once.
    store.SetInt(keys::EnemyKilled, 0);
    totalEnemies = store.GetInt(keys::TotalEnemies, 0);
    SetText(buttons_.healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    SetText(buttons_.grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));

    if (missions::IsMission(levelNumber)) {
        // The tests, not the catalogue's objective lines: from mission 3 on those name
        // goals ("Target Time->3:30") the stars are not given for.
        const missions::Objectives lines = missions::StarLines(levelNumber);
        SetText(panels_.mission1, "Mission Complete");
        SetText(panels_.mission2, lines.second);
        SetText(panels_.mission3, lines.third);
    }

    StartSequence(TapStartWait());
}

void GameController::Update() {
    ProgressStore& store = Store();
    SetText(buttons_.grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));
    // Said when it changes: once a frame it would bury every other line of the log.
    const float sensitivity = store.GetFloat(keys::MouseS, 0.0f);
    if (sensitivity != loggedSensitivity) {
        loggedSensitivity = sensitivity;
        Log::Info(FloatText(sensitivity));
    }
    // The slider wins over the store: a value written elsewhere is replaced here every frame. The
    // check above reads the store before this write, so a moved slider is logged one frame later.
    store.SetFloat(keys::MouseS, panels_.mouseSlider->Value());
    SetText(buttons_.healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    totalEnemies = store.GetInt(keys::TotalEnemies, 0);
    enemiesKilled = store.GetInt(keys::EnemyKilled, 0);
    SetText(hud_.numberEnemies, std::to_string(enemiesKilled) + " / " + std::to_string(totalEnemies));
    // Also past the target: a grenade can drop two enemies in one frame.
    const bool reached = enemiesKilled == totalEnemies || (totalEnemies > 0 && enemiesKilled > totalEnemies);
    if (reached && once) {
        // Keeps the win sequences from starting again on the next frame, and makes CheckForLoss
        // below return early.
        once = false;
        StartSequence(winPanelScene());
        StartSequence(rateUs());
        // The time the win was judged on stays on the clock.
        CountDown::stop = true;
    }
    FollowStance();
    CheckForLoss();
}

Sequence GameController::SpawnerWait() {
    co_await EndOfFrame();
    world_.spawner->SetActive(true);
}

Sequence GameController::TapStartWait() {
    co_await EndOfFrame();
    panels_.tapStart->SetActive(true);
    // The camp waits behind the overlay: poachers do not shoot, nor the clock run, at a
    // player who has not started yet. The tap sets time going.
    Time::SetTimeScale(0.0f);
}

// ---------------------------------------------------------------------------
// Combat buttons

void GameController::ShowSecondaryButtons(bool shown) {
    // burstFire and simpleFire are not in the list, so hiding the secondary buttons does not touch
    // them.
    for (const Handle<GameObject>* object : {&buttons_.bulleteCount, &buttons_.gernader, &buttons_.sit,
                                             &buttons_.reloader, &buttons_.zoom, &buttons_.gunChange})
        Show(*object, shown);
    // Without grenades the slot is gone, and a counter beside nothing would float alone.
    const GameObject* slot = buttons_.gernadeButton.TryGet();
    Show(buttons_.gernadeCount, shown && slot && slot->activeSelf());
}

void GameController::FollowStance() {
    // The buttons hide while crouched: standing up (by key or button) brings them back,
    // not only the fire button a thumb would press.
    const kit::MissionPlayer* body = kit::MissionPlayer::instance.TryGet();
    const bool crouched = body && body->IsCrouched();
    // Acts on the change from crouched to standing, not on standing itself. OnCrouch hides the
    // buttons when it raises its flag, before the body has to be down, and a plain test for
    // standing would bring them straight back.
    if (wasCrouched && !crouched) ShowSecondaryButtons(true);
    wasCrouched = crouched;
}

void GameController::TapClick() {
    panels_.tapStart->SetActive(false);
    Time::SetTimeScale(1.0f);
}

void GameController::OnSensClick() {
    // Besides stopping the camp, a time scale of zero makes CombatKeys release the fire button and
    // ignore the combat keys.
    Time::SetTimeScale(0.0f);
    panels_.sensPanel->SetActive(true);
}

void GameController::OnContinue() {
    Time::SetTimeScale(1.0f);
    panels_.sensPanel->SetActive(false);
}

// The combat buttons raise flags and do not act on the weapon themselves. In this class
// OnPointerUp lowers fire, and StopPlayerInput lowers them all after a loss; clearing the others
// after use is left to the code that acts on them.
void GameController::OnPointerDown() {
    ShowSecondaryButtons(true);
    fire = true;
}

void GameController::OnPointerUp() {
    fire = false;
}

// Unlike OnFire, this leaves buttons hidden by a crouch as they are.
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

// Spends one grenade per accepted press. With 3 in the store the count becomes 2, the flag goes up
// and the cool-down starts; with 0 nothing changes and no cool-down begins. Presses during the
// cool-down or after a loss cost nothing.
void GameController::OnGernade() {
    if (!gernade1 || lost) return;
    ProgressStore& store = Store();
    // healther is a scratch value shared with OnHealth; it holds the count before the spending.
    healther = store.GetInt(keys::Gernade, 0);
    if (healther == 0) return;
    store.SetInt(keys::Gernade, healther - 1);
    gernade = true;
    SetText(buttons_.grenadeCount, std::to_string(store.GetInt(keys::Gernade, 0)));
    StartSequence(GrenadeCoolDown());
}

// Follows the same steps as OnGernade but with its own latch, health1, so a thrown grenade does
// not delay a health pack.
void GameController::OnHealth() {
    if (!health1 || lost) return;
    ProgressStore& store = Store();
    healther = store.GetInt(keys::Health, 0);
    if (healther == 0) return;
    store.SetInt(keys::Health, healther - 1);
    healthInc = true;
    SetText(buttons_.healthCount, std::to_string(store.GetInt(keys::Health, 0)));
    StartSequence(HealthCoolDown());
}

Sequence GameController::GrenadeCoolDown() {
    // While this is false OnGernade returns before it touches the store.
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
    // Switches the component, not its object, so anything else on the carrier stays active. A
    // missing carrier or panel is passed over.
    if (GameObject* carrier = hud_.inspectorVar.TryGet())
        if (auto* panel = carrier->GetComponent<services::TouchInputPanel>()) panel->SetEnabled(enabled);
}

void GameController::OnPause() {
    // A second pause would record the frozen state as the one to go back to, and resuming would
    // then leave the game stopped.
    if (paused_) return;
    // The snapshot has to be complete before the first change below, because OnPauseResume
    // restores from it.
    PauseSnapshot before;
    before.timeScale = Time::TimeScale();
    before.ingame = hud_.ingame && hud_.ingame->activeSelf();
    before.mipmap = hud_.mipmap && hud_.mipmap->activeSelf();
    before.playerControl = hud_.playerControl && hud_.playerControl->activeSelf();
    before.winPanel = panels_.winPanel && panels_.winPanel->activeSelf();
    before.losePanel = panels_.losePanel && panels_.losePanel->activeSelf();
    // On the win or lose panel the interface camera is already in charge, and resuming must then
    // leave the cameras as they are.
    before.worldParked = world_.UICamera->tag == kMainCameraTag;
    before.pauseKey = panels_.pauseKey && panels_.pauseKey->activeSelf();
    paused_ = before;

    Time::SetTimeScale(0.0f);
    ParkWorldCamera(*world_.UICamera);
    if (Store().GetInt(keys::AdsUnlock, 0) != 1) {
        SetInputPanelEnabled(false);
        Show(panels_.web, true);
    }
    Show(hud_.playerControl, false);
    panels_.pausePanell->SetActive(true);
    Show(hud_.ingame, false);
    Show(hud_.mipmap, false);
    // The panel of a finished mission waits under the pause panel; Esc now means resume.
    Show(panels_.winPanel, false);
    Show(panels_.losePanel, false);
    Show(panels_.pauseKey, false);
}

void GameController::OnPauseResume() {
    // Resuming with no pause on record falls back to the default values of PauseSnapshot.
    const PauseSnapshot before = paused_.value_or(PauseSnapshot{});
    paused_.reset();
    if (!before.worldParked) {
        // Reverses ParkWorldCamera: the parked tag leads to the world camera, which gets the main
        // tag back.
        if (GameObject* parked = Runtime::Current().FindWithTag(kParkedCameraTag))
            parked->tag = kMainCameraTag;
        world_.UICamera->tag = kUiCameraTag;
    }
    // After a loss the touch panel stays off, even when the lose panel was paused and resumed.
    SetInputPanelEnabled(!lost);
    Show(panels_.web, false);
    Show(hud_.mipmap, before.mipmap);
    Show(hud_.ingame, before.ingame);
    Show(hud_.playerControl, before.playerControl);
    Show(panels_.winPanel, before.winPanel);
    Show(panels_.losePanel, before.losePanel);
    Show(panels_.pauseKey, before.pauseKey);
    panels_.pausePanell->SetActive(false);
    // Back to the pace the pause found: still behind the tap overlay, or the frozen lose panel.
    Time::SetTimeScale(before.timeScale);
}

void GameController::LeaveForStart() {
    Show(panels_.loadingText, true);
    // The pause and lose panels that lead here have set the scale to zero, and the next scene
    // would start frozen without this.
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(0.0f);
    Runtime::Current().LoadScene(kStartScene);
}

void GameController::OnPauseQuit() {
    menuReturn = MenuReturn::Menu;
    LeaveForStart();
}

void GameController::OnPauseRestart() {
    // LevelCount is not changed, so the replay is of the same mission.
    Store().SetInt(keys::InGame, 1);
    menuReturn = MenuReturn::Replay;
    LeaveForStart();
}

// Closing the panel is resuming: leaving the interface hidden would leave no way to pause again.
void GameController::OnPauseCross() {
    OnPauseResume();
}

// ---------------------------------------------------------------------------
// Results

Sequence GameController::winPanelScene() {
    // Records and rewards are written before the first wait, so leaving the level during the delay
    // does not lose them. The panel and its stars come after it.
    ProgressStore& store = Store();
    Time::SetTimeScale(1.0f);
    // The panel is read with both eyes, not through the scope.
    if (GameObject* self = player.TryGet())
        if (auto* feet = self->GetComponent<kit::PlayerController>(); feet && feet->IsScoped())
            feet->SetScoped(false);
    timeAssigned = static_cast<float>(store.GetInt(keys::Time, 0));
    timeEnd = CountDown::timeLeft;
    // With a limit of 180 seconds and 65 left on the clock, 115 were used.
    timeUsed = timeAssigned - timeEnd;
    playerHealth = store.GetFloat(keys::PlayerHealth, 0.0f);
    playerMaxHealth = store.GetFloat(keys::PlayerMax, 0.0f);
    // A maximum of 0 leaves the per cent undefined, and no health test is met.
    healthP = playerMaxHealth != 0.0f ? playerHealth / playerMaxHealth * 100.0f
                                      : std::numeric_limits<float>::quiet_NaN();

    const int n = levelNumber;
    if (missions::IsMission(n)) {
        const missions::WinRecord record{timeUsed, healthP, store.GetInt(keys::HeadShots, 0)};
        // A mission past 29 still gets its stars and reward, but no Level key.
        if (n <= 29) store.SetInt(keys::Level(n), 1);
        // The first star is for winning and has no test of its own.
        store.SetInt(keys::MissionStar(n, 1), 1);
        const bool two = missions::StarTwoEarned(n, record);
        const bool three = missions::StarThreeEarned(n, record);
        // Mission 1 records its third star before its second.
        if (n == 1 && three) {
            store.SetInt(keys::Star3, 1);
            store.SetInt(keys::MissionStar(n, 3), 1);
        }
        if (two) {
            // Star2 and Star3 tell the panel about this attempt, while MissionStar is the lasting
            // record. No branch here writes 0 to that record, so a weaker replay keeps the stars
            // won before.
            store.SetInt(keys::Star2, 1);
            store.SetInt(keys::MissionStar(n, 2), 1);
        }
        if (n != 1 && three) {
            store.SetInt(keys::Star3, 1);
            store.SetInt(keys::MissionStar(n, 3), 1);
        }
        const missions::Reward reward = missions::MissionReward(n);
        // Paid on every win of the mission, replays included, and added to what the player already
        // has.
        store.AddInt(keys::Cash, reward.cash);
        SetText(panels_.cash, std::to_string(reward.cash));
        store.AddInt(keys::Gold, reward.gold);
        SetText(panels_.gold, std::to_string(reward.gold));
    }

    Show(hud_.mipmap, false);
    Show(hud_.ingame, false);
    // The in-level pause button went with the interface; Esc still finds this one.
    Show(panels_.pauseKey, true);
    Show(world_.winSound, true);
    Show(hud_.playerControl, false);
    co_await Wait(kPanelDelaySeconds);

    panels_.winPanel->SetActive(true);
    ParkWorldCamera(*world_.UICamera);
    if (store.GetInt(keys::AdsUnlock, 0) != 1) {
        SetInputPanelEnabled(false);
        Show(panels_.web, true);
    }
    panels_.star1->SetActive(true);
    Show(hud_.InGameUI, false);
    // The two star sequences start together, so each delay counts from the moment the panel
    // appears and not from the star before.
    if (store.GetInt(keys::Star2, 0) == 1) StartSequence(star2Wait());
    if (store.GetInt(keys::Star3, 0) == 1) StartSequence(star3Wait());
}

Sequence GameController::star2Wait() {
    co_await Wait(kStar2Delay);
    panels_.star2->SetActive(true);
}

Sequence GameController::star3Wait() {
    co_await Wait(kStar3Delay);
    panels_.star3->SetActive(true);
    // The listener is muted from here only after a third star; with fewer, the volume stays until
    // the player leaves the panel.
    StartSequence(waitListern());
}

Sequence GameController::waitListern() {
    co_await Wait(kListenerDelay);
    AudioListener::SetVolume(0.0f);
}

Sequence GameController::rateUs() {
    // Started alongside winPanelScene, so this delay counts from the win and not from the panel's
    // appearance.
    co_await Wait(kRatePromptDelay);
    if (Store().GetInt(keys::Rated, 0) != 1 && missions::AsksForRating(levelNumber))
        panels_.rateU->SetActive(true);
}

// Leaves the time scale alone: winPanelScene has set it to 1, and OnLoseRestart does so before
// calling this.
void GameController::OnWinRestart() {
    Show(panels_.loadingText, true);
    AudioListener::SetVolume(0.0f);
    Store().SetInt(keys::InGame, 1);
    menuReturn = MenuReturn::Replay;
    Runtime::Current().LoadScene(kStartScene);
}

void GameController::OnWinNext() {
    // Picks one of four ways out: the menu when no mission was played, the end after the last one,
    // a refusal at a chapter gate, or the next briefing. LevelCount grows only in the last case,
    // so a refused player stays on the mission just won.
    ProgressStore& store = Store();
    Show(panels_.loadingText, true);
    AudioListener::SetVolume(0.0f);
    const int won = store.GetInt(keys::LevelCount, 0);
    // No mission was being played: there is nothing to go on to.
    if (won < missions::kFirstMission) {
        menuReturn = MenuReturn::Menu;
        Runtime::Current().LoadScene(kStartScene);
        return;
    }
    if (won >= missions::LastMission()) {
        menuReturn = MenuReturn::AllDone;
        Runtime::Current().LoadScene(kStartScene);
        return;
    }
    if (const std::optional<missions::ChapterGate> gate = missions::GateAfter(won)) {
        int total = 0;
        // Adds up the star keys of the whole chapter, the mission just won included, with a key
        // never written counting 0. If a gate needed 20, a total of 19 would be refused and 20 let
        // through.
        for (int mission = gate->first; mission <= gate->last; ++mission)
            for (int star = 1; star <= 3; ++star) total += store.GetInt(keys::MissionStar(mission, star), 0);
        totalStarsC1 = total;
        if (total < gate->needed) {
            if (gate->first > 1) Log::Info("ending level");
            store.SetInt(keys::InGameL, 1);
            menuReturn = MenuReturn::GateRefused;
            Runtime::Current().LoadScene(kStartScene);
            return;
        }
    }
    store.SetInt(keys::InGame, 1);
    store.SetInt(keys::LevelCount, won + 1);
    menuReturn = MenuReturn::Briefing;
    Runtime::Current().LoadScene(kStartScene);
}

void GameController::Later() {
    panels_.rateU->SetActive(false);
}

void GameController::OnRate() {
    panels_.rateU->SetActive(false);
}

// ---------------------------------------------------------------------------
// The lost mission

void GameController::CheckForLoss() {
    // A win has already cleared once, so dying or running out of time afterwards does not turn it
    // into a loss.
    if (!once || lost || !missions::IsMission(levelNumber)) return;
    const GameObject* self = player.TryGet();
    const kit::PlayerBody* body = self ? self->GetComponent<kit::PlayerBody>() : nullptr;
    // Death is tested before the clock, so a player who falls in the frame the time runs out is
    // reported as killed.
    if (body && body->IsDead()) {
        const GameObject* killer = body->lastAttacker.TryGet();
        // The attacker may be a child object of the soldier, so its parents are searched too. An
        // attacker that is unknown or gone counts as a poacher.
        const bool poacher = killer && killer->GetComponentInParent<kit::SoldierAi>();
        Lose(poacher || !killer ? "Killed by a poacher" : "Killed by a wild animal");
        return;
    }
    // stop alone is not enough: it is also true before a mission's clock has started, when 300
    // seconds stand on it.
    if (CountDown::stop && CountDown::timeLeft <= 0.0f) Lose("Out of time");
}

void GameController::Lose(const std::string& cause) {
    if (!once || lost) return;
    // lost makes the grenade and health buttons refuse, and clearing once keeps a kill that lands
    // later from starting the win sequence.
    lost = true;
    once = false;
    CountDown::stop = true;
    SetText(panels_.loseCause, cause);
    StopPlayerInput();
    Show(hud_.playerControl, false);
    Show(hud_.mipmap, false);
    Log::Info("Mission " + std::to_string(levelNumber) + " lost: " + cause + " (" +
              std::to_string(Store().GetInt(keys::EnemyKilled, 0)) + " of " + std::to_string(totalEnemies) +
              " kills, " + CountDown::Format(CountDown::timeLeft) + " left)");
    // A fall is seen before the panel comes; a clock at zero says it at once.
    const bool died = cause != "Out of time";
    // The delay hangs on the cause's wording, so the text compared above must match the one
    // CheckForLoss passes.
    StartSequence(LoseSequence(died ? kDeathPanelDelay : 0.0));
}

void GameController::StopPlayerInput() {
    // Lowered before the player is looked up, so a press made just before the loss is dropped even
    // when no player object is left.
    fire = reload = crouch = next = view = gunView = gernade = healthInc = false;
    GameObject* self = player.TryGet();
    if (!self) return;
    if (auto* feet = self->GetComponent<kit::PlayerController>()) {
        if (feet->IsScoped()) feet->SetScoped(false);
        feet->SetEnabled(false);
    }
    if (auto* look = self->GetComponentInChildren<kit::MouseLook>()) look->SetEnabled(false);
    if (auto* hands = self->GetComponent<kit::MissionPlayer>()) hands->SetEnabled(false);
    if (auto* bot = self->GetComponent<kit::AutoplayBot>()) bot->SetEnabled(false);
    // Frees the mouse pointer for the buttons of the lose panel.
    Runtime::Current().Input().cursorLocked = false;
}

Sequence GameController::LoseSequence(double delay) {
    if (delay > 0.0) co_await Wait(delay);
    // The panel covers the interface; the clock under it keeps showing 0:00 or the time of the fall.
    ParkWorldCamera(*world_.UICamera);
    Show(panels_.losePanel, true);
    // Frozen only after the delay, so the fall plays out before the camp stands still.
    Time::SetTimeScale(0.0f);
}

// As the win panel's restart: the same mission again, through the start screen.
void GameController::OnLoseRestart() {
    // The panel froze the camp; the start screen must not inherit that.
    Time::SetTimeScale(1.0f);
    OnWinRestart();
}

void GameController::OnLoseMenu() {
    // LeaveForStart sets time going again, so the scale needs no reset here as it does in
    // OnLoseRestart.
    menuReturn = MenuReturn::Menu;
    LeaveForStart();
}

}  // namespace ws::game
