#pragma once
// The loading screen inside the hunting level. While the program is still
// entering its first level it finishes that entry (the bar from 0.7 to 1, then
// the level's interface shows); after a cleared level it runs the bar and
// loads the next scene.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Image;
class Canvas;
class GameObject;
}  // namespace ws

namespace ws::game {

class GameplayLoading : public Component {
  public:
    GameplayLoading();

    void OnEnable() override;
    void Start() override;

    void InActiveLoading();
    void LoadScene();
    Sequence ActivateCanvas();

    // The scene the bar leads to: straight to the next level early on, else
    // through the intermediate screen and its interstitial.
    static int NextSceneFor(int levelCount) { return levelCount < 3 ? 3 : 2; }

    Handle<Image> fillbar;
    Handle<GameObject> OtherCanvas;
    Handle<Canvas> GameplayCanvas;

  private:
    bool loadRequested = false;
};

}  // namespace ws::game
