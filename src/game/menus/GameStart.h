#pragma once
// The start-up scene: stays `loadTime` seconds of game time, then loads the main
// menu. It also carries its own copy of the storage-directory probe and a full
// weapon-file load, for a scene that binds it.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/weapons/WeaponAbstract.h"

namespace ws::game {

class GameStart : public Component {
  public:
    static constexpr int kMainMenuScene = 1;

    static Handle<GameStart> instance;

    GameStart();
    void Awake() override;
    void Start() override;

    void LoadFile();
    const std::vector<std::string>& persistentDataPaths();
    std::optional<std::string> persistentDataPath();

    float loadTime = 2.0f;
    WeaponAbstract weapons;

  private:
    Sequence WaitAndLoad();
};

}  // namespace ws::game
