#pragma once
// The start screen of a level scene: it shows the first level's start objects and
// objective, and its start button hands over from the start screen to play.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Material;
class Slider;
class Text;
}  // namespace ws

namespace ws::game {

class GeneralScript : public Component {
  public:
    GeneralScript();
    void Start() override;

    void OnStartClick();
    void StartGame();

    // scene data, in the order the level data lists it; only some are read here
    std::vector<Handle<GameObject>> envs;
    std::vector<Handle<GameObject>> playerMain;
    std::vector<Handle<GameObject>> gamePlayStart;
    std::shared_ptr<Material> sky1;
    std::shared_ptr<Material> sky2;
    std::shared_ptr<Material> sky3;
    Handle<GameObject> foliage;
    Handle<GameObject> foliage1;
    std::vector<Handle<GameObject>> levelSpawn;
    Handle<GameObject> bgMusic;
    Handle<GameObject> playerControls;
    Handle<GameObject> winPanel;
    Handle<GameObject> losePanel;
    Handle<GameObject> pausePanel;
    Handle<GameObject> missionStart;
    Handle<GameObject> rateUs;
    Handle<GameObject> loadingPanel;
    Handle<GameObject> soundOn;
    Handle<GameObject> soundOff;
    Handle<GameObject> musicOn;
    Handle<GameObject> musicOff;
    Handle<GameObject> loadingCircle;
    Handle<GameObject> canvasStart;
    Handle<GameObject> gameplayCanvas;
    Handle<GameObject> canvasCam;
    Handle<GameObject> star1;
    Handle<GameObject> star2;
    Handle<GameObject> star3;
    Handle<GameObject> star4;
    Handle<GameObject> star5;
    Handle<GameObject> rateUsbutton;
    Handle<GameObject> thanks;
    Handle<GameObject> minimap;
    Handle<Slider> mouseSlider;
    Handle<Text> objective;
    Handle<Text> scoreText;
    Handle<Text> totalGoldText;
    bool onceTimeStart = false;

  private:
    int levelNumber = 0;
};

}  // namespace ws::game
