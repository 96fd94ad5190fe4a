#pragma once
// One model for every weapon a player can pick: the armoury's seven rifles and six
// shotguns ("armouryRifle1" ... "armouryRifle7", "armouryShotgun1" ...
// "armouryShotgun6", in inventory order) and the store's ten ("storeWeapon1" ...
// "storeWeapon10", by weapon number). Each has its own stock, barrel, sights,
// magazine and colours, so that two of them never look alike, on the armoury's
// stage or in the hand. They are built like `rifle`: seen from behind, +Z ahead,
// at 60 % of a real gun.
//
// The armoury's guns take their proportions and working parts from their records
// in the built-in "Weapon" inventory: the barrel from the range (a shotgun's from
// its accuracy), the bore from the damage, the magazine from its size, the glass
// from the accuracy, the action and feed from the type, a muzzle brake for a hard
// hitter and a bipod for a long reach. Stock and colours are each gun's own art.
#include <string>

namespace ws::front {

class ModelLibrary;

// What a record says, as far as its looks go.
struct WeaponRecordLooks {
    std::string type;
    float damage = 0.0f;
    float range = 0.0f;
    float accuracy = 0.0f;
    float magazine = 0.0f;
};

// Metres of a real gun, and its parts as numbers: feed 0 internal, 1 box, 2 tube;
// action 0 bolt, 1 lever, 2 pump, 3 break, 4 semi-automatic; sight 0 iron, 1 red dot,
// 2 short glass, 3 long, 4 big.
struct WeaponProportions {
    float barrel = 0.55f;
    float bore = 0.014f;
    int rounds = 5;
    int barrels = 1;
    int feed = 0;
    int action = 0;
    int sight = 2;
    bool muzzleBrake = false;
    bool bipod = false;
};

WeaponProportions ProportionsOf(const WeaponRecordLooks& record, bool shotgun);

void AddWeaponModels(ModelLibrary& library);

}  // namespace ws::front
