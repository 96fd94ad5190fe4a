#pragma once
// The hunting level's picture board: which of its operations shows a level's animal.
#include <string>
#include <vector>

#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes {

struct HuntingLevelPlan;

// The board operation for the animals a level hunts: the animal's own picture,
// "RunningAnimals" for a mixed group of elephant, rhino and lion, and
// "EnableAllChilds" (the general picture) for an animal without a picture.
std::string TargetBoardOperation(const std::vector<animals::Species>& hunted);
// The animals a level hunts: a herd's kind, or the kind most of its waves bring.
std::vector<animals::Species> HuntedSpecies(const HuntingLevelPlan& plan);

}  // namespace ws::scenes
