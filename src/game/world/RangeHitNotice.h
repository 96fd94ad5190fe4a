#pragma once
// What the shooting range tells the player after each click: a hit marker where the
// shot went and a line saying what it did ("DEER HIT: 3 MORE", "DEER DOWN!",
// "MISS"), so that a target taking several shots never leaves him guessing.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class RangeHitNotice : public Component {
  public:
    void Start() override;
    void Update() override;

    // A shot at this point of the window (fractions of its width and height, y up)
    // that met this practice target (null: nothing), after its damage was dealt.
    void Report(const GameObject* target, const Vec2& pointerFraction);

    // scene data
    Handle<Text> message;
    Handle<GameObject> marker;  // anchored at the shot; shown for hits only
    float showSeconds = 1.2f;

  private:
    void Hide();

    float shownFor_ = -1.0f;
};

}  // namespace ws::game
