#pragma once
// What the files of GameplayControl share: the running game's store, the ad manager
// asked without risking the player's way on, and the far plane that hides the world
// behind a panel.
#include <functional>

namespace ws {
class ProgressStore;
}

namespace ws::services {
class TargetMarkers;
}

namespace ws::game {

class AdsManager;

namespace gameplay {

inline constexpr float kFarPlaneHidden = 1.0f;

ProgressStore& KeyStore();
// The markers' distances count from the player's body once it is awake.
void MeasureMarkersFromPlayer(services::TargetMarkers& markers);
// A missing ad manager costs the advertisement, never the player's way on.
void AskAds(const char* what, const std::function<void(AdsManager&)>& call);

}  // namespace gameplay

}  // namespace ws::game
