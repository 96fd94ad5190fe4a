#pragma once
// The first mission teaches: once the player has tapped to start, a card names the
// combat keys for a few seconds; the first time a shot hits the player, a short hint
// says what to do about it. Other missions show neither.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class FirstFightTutor : public Component {
  public:
    static constexpr float kKeysSeconds = 10.0f;
    static constexpr float kHintSeconds = 6.0f;

    void Start() override;
    void Update() override;

    Handle<GameObject> keysCard;
    Handle<GameObject> hitHint;
    Handle<GameObject> tapStart;
    // The card's and the hint's lines, written at start with the keys as they are bound.
    Handle<Text> keysTitle, keysText, hitText;
    // Whether this mission teaches; read from the mission number at start.
    bool teaches = false;

    static std::string KeysTitleLine();
    static std::string KeysLine();
    static std::string HitLine();

  private:
    enum class Step { WaitingForTap, ShowingKeys, WaitingForHit, ShowingHint, Done };
    Step step_ = Step::WaitingForTap;
    float shownFor_ = 0.0f;
    bool sawOverlay_ = false;
};

}  // namespace ws::game
