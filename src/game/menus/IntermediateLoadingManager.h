#pragma once
// Scene 2, between the level list (or an early cleared level) and the hunting
// level: a short wait, an interstitial request, a longer wait, then the level.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Image;
}

namespace ws::game {

class IntermediateLoadingManager : public Component {
  public:
    void Start() override;
    void Update() override;

    float loadTime = 0.5f;
    Handle<Image> fillBar;
    bool ShowLevelLoadingIntersitialAd = true;
    bool ShowIntermediateLoadingRectAd = true;
    bool HideLargeBannerBeforeLoadingScene = true;

  private:
    Sequence LoadLevel();
};

}  // namespace ws::game
