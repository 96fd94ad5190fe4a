#pragma once
// What the mission tells the player while fighting: the health bar follows the
// player body's hit points, a head shot flashes its notice, a tapped fire button
// fires for a moment as a held one would.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Image;
class Text;
}  // namespace ws

namespace ws::game {

class GameController;

class MissionHud : public Component {
  public:
    static constexpr float kNoticeSeconds = 1.2f;
    static constexpr float kTapFireSeconds = 0.25f;

    void Start() override;
    void Update() override;

    Handle<GameController> controller;
    Handle<Image> healthBar;
    Handle<Text> healthText;
    Handle<Text> headShotNotice;

  private:
    int headShotsSeen = 0;
    float noticeLeft = 0.0f;
    float tapFireLeft = 0.0f;
};

}  // namespace ws::game
