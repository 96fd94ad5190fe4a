#pragma once
// The picture board that says which animal is hunted. It keeps no list: it
// reaches its pictures by their place among the board's children
//   0 the general picture, 1 elephant, 2 rhino, 3 lion, 4 zebra, 5 alligator, 6 hippo
// so the children's order is the board's contract with the scene.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class AnimalImage : public Component {
  public:
    static Handle<AnimalImage> instance;

    AnimalImage();
    void Awake() override;

    void Elephant();
    void Rhino();
    void Lion();
    void Zebra();
    void Aligator();
    void Hipo();
    void RunningAnimals();
    void DisableAllChilds();
    void EnableAllChilds();

  private:
    // The child at a position; a board without it is an error of the scene data.
    GameObject& Child(int position) const;
};

}  // namespace ws::game
