/*
 * Shows animal pictures by switching on children of its own object at fixed positions. The animal
 * methods only add to what is visible, so a caller that wants a single picture must clear the
 * board first. All of them go through Child, which checks the position, while Awake publishes the
 * board through instance.
 */
#include "game/world/AnimalImage.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"

namespace ws::game {

// Set in Awake, so it must not be used before then; with several boards the last one to wake is
// the one found here.
Handle<AnimalImage> AnimalImage::instance;

AnimalImage::AnimalImage() {
    Bind("Elephant", &AnimalImage::Elephant);
    Bind("Rhino", &AnimalImage::Rhino);
    Bind("Lion", &AnimalImage::Lion);
    Bind("Zebra", &AnimalImage::Zebra);
    Bind("Aligator", &AnimalImage::Aligator);
    Bind("Hipo", &AnimalImage::Hipo);
    Bind("RunningAnimals", &AnimalImage::RunningAnimals);
    Bind("DisableAllChilds", &AnimalImage::DisableAllChilds);
    Bind("EnableAllChilds", &AnimalImage::EnableAllChilds);
}

void AnimalImage::Awake() {
    instance = Handle<AnimalImage>(this);
}

GameObject& AnimalImage::Child(int position) const {
    const auto& children = gameObject().Children();
    if (position < 0 || static_cast<std::size_t>(position) >= children.size())
        throw std::out_of_range("AnimalImage board " + gameObject().name + " has no picture at position " +
                                std::to_string(position) + " (it has " + std::to_string(children.size()) +
                                ")");
    return *children[static_cast<std::size_t>(position)];
}

void AnimalImage::Elephant() {
    Child(1).SetActive(true);
}
void AnimalImage::Rhino() {
    Child(2).SetActive(true);
}
void AnimalImage::Lion() {
    Child(3).SetActive(true);
}
void AnimalImage::Zebra() {
    Child(4).SetActive(true);
}
void AnimalImage::Aligator() {
    Child(5).SetActive(true);
}
void AnimalImage::Hipo() {
    Child(6).SetActive(true);
}

// Shows elephant, rhino and lion together and leaves the other pictures as they were.
void AnimalImage::RunningAnimals() {
    Child(1).SetActive(true);
    Child(2).SetActive(true);
    Child(3).SetActive(true);
}

void AnimalImage::DisableAllChilds() {
    // The count is read afresh each step: a picture's switching off may add or remove children.
    for (std::size_t i = 0; i < gameObject().Children().size(); ++i)
        gameObject().Children()[i]->SetActive(false);
}

// Ends with only the general picture visible: every child is switched off, then child 0 on. A
// board without children throws here, while DisableAllChilds does nothing on it.
void AnimalImage::EnableAllChilds() {
    for (std::size_t i = 0; i < gameObject().Children().size(); ++i)
        gameObject().Children()[i]->SetActive(false);
    Child(0).SetActive(true);
}

}  // namespace ws::game
