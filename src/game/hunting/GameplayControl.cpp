#include "game/hunting/GameplayControl.h"

namespace ws::game {

Handle<GameplayControl> GameplayControl::instance;
std::string GameplayControl::_TimeMode_PP = "TimeMode";
bool GameplayControl::loadingGameplay = true;

GameplayControl::GameplayControl() = default;
void GameplayControl::Awake() { instance = this; }
void GameplayControl::Start() {}
void GameplayControl::Update() {}
bool GameplayControl::IsHerdLevel(int level) { return level == 1 || level % 5 == 0; }

void GameplayControl::SetTargetText() {}
void GameplayControl::HideLargeBAnner() {}
void GameplayControl::DisableLoading() {}
void GameplayControl::LevelClear() {}
void GameplayControl::EnableWinPanel() {}
void GameplayControl::UnlockNextLevel() {}
void GameplayControl::Level1Clear() {}
void GameplayControl::ShowLevelClearAds() {}
void GameplayControl::winPanelControlsActivate() {}
void GameplayControl::OnWinNext() {}
void GameplayControl::TAPTOCONTINUE_NEXT() {}
void GameplayControl::WinNextDefinition() {}
void GameplayControl::Get2XCoins() {}
void GameplayControl::_Get2XCoins() {}
void GameplayControl::_Get2XCoinsPanel() {}
void GameplayControl::LevelFailed() {}
void GameplayControl::SkipLevel() {}
void GameplayControl::_SkipLevel() {}
void GameplayControl::GiveGold(int /*amount*/) {}
void GameplayControl::OnPause() {}
void GameplayControl::OnPauseOut() {}
void GameplayControl::OnResume() {}
void GameplayControl::OnMainMenu() {}
void GameplayControl::OnRestart() {}
void GameplayControl::OnSound() {}
void GameplayControl::OnMusic() {}
void GameplayControl::OnAutoFire() {}
void GameplayControl::AdjustSound() {}
void GameplayControl::OnMouseSensitivity() {}
void GameplayControl::SwitchControls() {}
void GameplayControl::OnRateUS_Button() {}
void GameplayControl::OnMoreGames() {}
void GameplayControl::removeAd() {}
void GameplayControl::PrintData() {}
void GameplayControl::SetFrameRateAndQuality() {}
void GameplayControl::FirstFrameSetup() {}
void GameplayControl::CheckCounters() {}
void GameplayControl::SetMinimapShown(bool) {}
void GameplayControl::SetMarkerOverlayEnabled(bool) {}
void GameplayControl::HideVehicleCanvas() {}
void GameplayControl::BindOperations() {}

}  // namespace ws::game
